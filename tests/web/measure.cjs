// The browser build's figures for bench/README.md: download size (gzip), time from opening the
// page to its first drawn frame, and the frame times of level 10 measured in the page.
//   NODE_PATH=build/web-deps/node_modules node tests/web/measure.cjs
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('../../web/serve.cjs');
const { launch, open, PHONE } = require('./browser.cjs');

(async () => {
  const root = path.resolve(__dirname, '../../build/web');
  let raw = 0, packed = 0;
  for (const f of fs.readdirSync(root)) {
    const bytes = fs.readFileSync(path.join(root, f));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB with gzip`);

  const server = await serve(root);
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await launch();
  const starts = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext(PHONE);
    const page = await open(browser, base, { context });
    const line = await page.waitLine(/^first frame drawn/);
    starts.push(Number(/(\d+) ms/.exec(line)[1]));
    await context.close();
  }
  starts.sort((a, b) => a - b);
  console.log(`start: first frame drawn ${starts.join(', ')} ms after opening (median ${starts[2]} ms)`);

  const context = await browser.newContext(PHONE);
  const page = await open(browser, `${base}?level=10&report=1&bot=1&seed=1`, { context });
  console.log(await page.waitLine(/^report:/));
  await browser.close();
  server.close();
})();
