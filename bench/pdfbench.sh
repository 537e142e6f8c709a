# Shared by the PDF benchmarks (source it): a sample PDF and the pdftoppm reference rate.

# make_sample_pdf <out.pdf> <pages>: pages of text lines and a filled square, made by Ghostscript.
make_sample_pdf() {
    local pdf="$1" pages="$2" ps="$1.ps"
    {
        echo '%!PS'
        for i in $(seq 1 "$pages"); do
            echo "/Helvetica findfont 14 scalefont setfont"
            for y in $(seq 60 18 760); do echo "50 $y moveto (Page $i line $y: the quick brown fox jumps over the lazy dog) show"; done
            echo "0.2 0.4 0.8 setrgbcolor 300 300 moveto 200 0 rlineto 0 200 rlineto closepath fill showpage"
        done
    } > "$ps"
    gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile="$pdf" "$ps"
}

# make_manual_pdf <out.pdf>: a long text-heavy document made the same on any Debian machine: the bash manual
# page (87 dense A4 pages of roman, bold, italic and fixed-width text), set by groff, turned to PDF by Ghostscript.
make_manual_pdf() {
    local pdf="$1" ps="$1.ps"
    zcat /usr/share/man/man1/bash.1.gz | groff -man -Tps > "$ps"
    gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=pdfwrite -sOutputFile="$pdf" "$ps"
}

# bench_input <file.pdf or ""> <pages>: sets `work` to a temporary folder removed on exit, and `pdf` to the
# given file or, when none is given, to a sample of <pages> pages made there.
bench_input() {
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    pdf="${1:-}"
    if [[ -z "$pdf" ]]; then
        pdf="$work/sample.pdf"
        make_sample_pdf "$pdf" "$2"
    fi
}

pdf_page_count() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
bench_now() { date +%s.%N; }
# bench_rate <pages> <start> <end>
bench_rate() { awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { printf "%.2f", n / (b - a) }'; }

# pdftoppm_rate <pdf> <work folder>: pages per second of `pdftoppm -jpeg` page by page at 144 dpi, the
# converter's two pixels per point.
pdftoppm_rate() {
    local pdf="$1" work="$2" pages start
    pages="$(pdf_page_count "$pdf")"
    start="$(bench_now)"
    for n in $(seq 1 "$pages"); do
        pdftoppm -jpeg -jpegopt quality=80 -r 144 -f "$n" -l "$n" "$pdf" "$work/ppm$n"
    done
    bench_rate "$pages" "$start" "$(bench_now)"
}

# median <numbers...>: the middle one of an odd count.
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# timed <command...>: runs it with its output dropped and prints the seconds it took.
timed() {
    local start
    start="$(bench_now)"
    "$@" >/dev/null
    awk -v a="$start" -v b="$(bench_now)" 'BEGIN { printf "%.3f", b - a }'
}
