// A static file server on the loopback address for the browser tests and the benchmark.
// mounts: { '/js/': folder, '/book/': folder }; every request path is logged in `requests`.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join, normalize, extname, sep } from 'node:path';

const TYPES = {
    '.html': 'text/html',
    '.js': 'text/javascript',
    '.css': 'text/css',
    '.xml': 'application/xml',
    '.txt': 'text/plain; charset=utf-8',
    '.png': 'image/png',
    '.jpg': 'image/jpeg',
    '.swf': 'application/x-shockwave-flash',
    '.gif': 'image/gif',
    '.svg': 'image/svg+xml',
    '.webm': 'video/webm',
    '.mp3': 'audio/mpeg',
};

export async function startServer(mounts) {
    const requests = [];
    const server = createServer(async (req, res) => {
        const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
        requests.push(path);
        const prefix = Object.keys(mounts).find((p) => path.startsWith(p));
        const root = prefix && normalize(mounts[prefix]);
        const file = root && normalize(join(root, path.slice(prefix.length)));
        if (!file || (!(file + sep).startsWith(root + sep) && file !== root)) {
            res.writeHead(404).end();
            return;
        }
        try {
            const body = await readFile(file);
            res.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' }).end(body);
        } catch {
            res.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const { port } = server.address();
    return { origin: `http://127.0.0.1:${port}`, requests, close: () => new Promise((r) => server.close(r)) };
}
