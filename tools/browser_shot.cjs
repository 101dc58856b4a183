// A picture of the browser page in play: build/web served to headless Chromium on a phone-sized
// touch screen, the bot playing, the shot taken just after the thief first picks something up,
// so the HUD and a carried piece are in it. Needs `make web` first.
//   NODE_PATH=build/web-deps/node_modules node tools/browser_shot.cjs --level 3 --out docs/browser-level03.png
const path = require('path');
const { serve } = require('../web/serve.cjs');
const { launch, open } = require('../tests/web/browser.cjs');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

async function main() {
  const level = option('--level', '3');
  const out = option('--out', `docs/browser-level${level.padStart(2, '0')}.png`);
  const server = await serve(path.resolve(__dirname, '../build/web'));
  const browser = await launch();
  try {
    const base = `http://127.0.0.1:${server.address().port}/index.html`;
    const page = await open(browser, `${base}?bot=1&seed=1&level=${level}`);
    await page.waitLine(/^Get ReaObs$/);
    // A few frames on, so the piece is up in the thief's hands.
    await page.evaluate(() => new Promise((resolve) => {
      let k = 0;
      const step = () => (++k >= 20 ? resolve() : requestAnimationFrame(step));
      requestAnimationFrame(step);
    }));
    await page.screenshot({ path: out });
    console.log(`${out}: level ${level} in the browser`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
