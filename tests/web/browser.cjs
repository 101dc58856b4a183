// Headless Chromium on the page, as the browser test and the measurements use it: a phone-sized
// touch screen, software WebGL, the page's console collected line by line.
const { chromium } = require('playwright-core');

const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };

async function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox',
           '--autoplay-policy=no-user-gesture-required'],
  });
}

// A page whose console lines collect in page.lines; `waitLine(re)` resolves with the first line
// (already seen or still to come) that matches.
async function open(browser, url, contextOptions = {}) {
  const context = contextOptions.context || (await browser.newContext({ ...PHONE, ...contextOptions }));
  const page = await context.newPage();
  page.lines = [];
  const waiters = [];
  page.on('console', (m) => {
    const text = m.text();
    page.lines.push(text);
    for (const w of waiters.slice()) if (w.re.test(text)) { waiters.splice(waiters.indexOf(w), 1); w.resolve(text); }
  });
  page.on('pageerror', (e) => page.lines.push('page error: ' + e.message));
  page.waitLine = (re) => {
    const seen = page.lines.find((l) => re.test(l));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve) => waiters.push({ re, resolve }));
  };
  page.context_ = context;
  if (url) await page.goto(url);
  return page;
}

module.exports = { launch, open, PHONE };
