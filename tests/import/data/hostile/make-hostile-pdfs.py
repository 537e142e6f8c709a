#!/usr/bin/env python3
"""Writes the hostile PDFs of the import tests into this folder (run it here; no packages needed).

huge-pages.pdf   two pages of 14,400 x 14,400 pt (the largest a PDF allows), each a few bytes of content.
nested-forms.pdf three pages; page 2 draws a form that draws the next form ten times, nine forms deep:
                 10^9 small squares, which no renderer ends in a lifetime. Pages 1 and 3 are plain.
"""


def write_pdf(name, objects):
    """objects: the bodies of objects 1..n; object 1 is the catalog."""
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(name, "wb") as file:
        file.write(out)


def stream(data, extra=b""):
    return b"<< /Length %d %s>>\nstream\n" % (len(data), extra) + data + b"\nendstream"


FONT = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"


def text_page(words):
    return b"BT /F1 24 Tf 72 700 Td (" + words + b") Tj ET"


def huge_pages():
    side = b"14400"
    content = b"0 0 1 rg 100 100 2000 2000 re f " + b"BT /F1 400 Tf 3000 7000 Td (Huge page) Tj ET"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + side + b" " + side
        + b"] /Contents 5 0 R /Resources << /Font << /F1 6 0 R >> >> >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + side + b" " + side
        + b"] /Contents 5 0 R /Resources << /Font << /F1 6 0 R >> >> >>",
        stream(content),
        FONT,
    ]
    write_pdf("huge-pages.pdf", objects)


def nested_forms(depth=9, copies=10):
    # Objects: 1 catalog, 2 pages, 3-5 pages, 6-8 contents, 9 font, then the forms 10 .. 10 + depth - 1.
    first_form = 10
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
    ]
    resources = b"/Resources << /Font << /F1 9 0 R >> /XObject << /X %d 0 R >> >>" % first_form
    for page in range(3):
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents %d 0 R %s >>"
                       % (6 + page, resources))
    objects.append(stream(text_page(b"Plain page one")))
    objects.append(stream(b"q 0.5 0 0 0.5 100 100 cm /X Do Q " + text_page(b"Endless page two")))
    objects.append(stream(text_page(b"Plain page three")))
    objects.append(FONT)
    for level in range(depth):
        number = first_form + level
        if level + 1 < depth:
            body = b"/X Do " * copies
            inner = b"/Resources << /XObject << /X %d 0 R >> >> " % (number + 1)
        else:
            body = b"0 0 0 rg 0 0 10 10 re f"
            inner = b""
        objects.append(stream(body, b"/Type /XObject /Subtype /Form /BBox [0 0 400 400] " + inner))
    write_pdf("nested-forms.pdf", objects)


if __name__ == "__main__":
    huge_pages()
    nested_forms()
