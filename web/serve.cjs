// A static file server for the page, on the loopback address only. Used by the browser test
// and by `make play-web` (which passes --host to let a phone on the same network in).
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Serves `root` on host:port (port 0: any free one); resolves with the server once listening.
function serve(root, host = '127.0.0.1', port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(base, '.' + name);
    if (!file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const args = process.argv.slice(2);
  const opt = (name, def) => {
    const i = args.indexOf(name);
    return i >= 0 ? args[i + 1] : def;
  };
  const root = opt('--root', 'build/web');
  const host = opt('--host', '127.0.0.1');
  const port = Number(opt('--port', '8080'));
  serve(root, host, port).then((server) => {
    const os = require('os');
    const { port: p } = server.address();
    console.log(`Heisthold is served from ${root}. Open on this machine: http://127.0.0.1:${p}/`);
    if (host === '0.0.0.0') {
      for (const list of Object.values(os.networkInterfaces()))
        for (const a of list || [])
          if (a.family === 'IPv4' && !a.internal) console.log(`On a phone on the same network: http://${a.address}:${p}/`);
    }
    console.log('Stop with Ctrl-C.');
  });
}
