// The browser build in headless Chromium on a phone-sized touch screen: the bot wins levels,
// a person's taps and drags play, progress survives a reload, a hidden page stops the game's
// clock, and saved progress keeps the same guarantees as on disk. Waits count the page's frames
// or its log lines, never the wall clock.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { serve } = require('../../web/serve.cjs');
const { execFileSync } = require('child_process');
const fs = require('fs');
const { launch, open, PHONE } = require('./browser.cjs');

const ROOT = path.resolve(__dirname, '../../build/web');
// A guard against a hung browser, far above what a test takes; never a measure of speed.
const LIMIT = { timeout: 300000 };
let server, browser, base;

before(async () => {
  server = await serve(ROOT);
  base = `http://127.0.0.1:${server.address().port}/index.html`;
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// A fresh phone (empty storage) whose navigator.vibrate calls are recorded in the page.
async function phone(initScript) {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    window.__vibrations = [];
    Object.defineProperty(navigator, 'vibrate', {
      configurable: true,
      value: (pattern) => {
        window.__vibrations.push(pattern);
        return true;
      },
    });
  });
  if (initScript) await context.addInitScript(initScript);
  return context;
}

const frames = (page, n) =>
  page.evaluate(
    (count) =>
      new Promise((resolve) => {
        let k = 0;
        const step = () => (++k >= count ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    n,
  );

const stored = (page, name) => page.evaluate((k) => localStorage.getItem(k), 'heisthold:' + name);
const savedLevel = async (page) => JSON.parse(JSON.parse(await stored(page, 'prefs.json')).DataSave).m_levelGame;
// The level file: one record whose last member, before the end marker, is the next level.
const levelFile = async (page) => {
  const s = await stored(page, 'Level.fun');
  if (s === null) return null;
  const b = Array.from(s.slice(-5), (c) => c.charCodeAt(0));
  assert.equal(b[4], 11, 'the level file does not end its record');
  return b[0] | (b[1] << 8) | (b[2] << 16) | (b[3] << 24);
};
const gameTime = (page) => page.evaluate(() => Module._hhweb_game_time());

// How many different colours a coarse grid of the canvas shows (a blank canvas shows one).
const canvasColours = (page) =>
  page.evaluate(() => {
    const src = document.getElementById('canvas');
    const c = document.createElement('canvas');
    c.width = 64;
    c.height = 112;
    const g = c.getContext('2d');
    g.drawImage(src, 0, 0, c.width, c.height);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add((px[i] >> 4) * 256 + (px[i + 1] >> 4) * 16 + (px[i + 2] >> 4));
    return seen.size;
  });

// Taps at a point of the page (CSS pixels) with a real touch.
async function tap(cdp, x, y) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('the bot wins levels 1 and 3, vibrating at each pick-up, on a canvas that shows the game', LIMIT, async () => {
  for (const level of [1, 3]) {
    const context = await phone();
    const page = await open(browser, `${base}?bot=1&seed=1&level=${level}&speed=4`, { context });
    const result = await page.waitLine(/^result: /);
    assert.match(result, /^result: win after /, `level ${level}:\n${page.lines.join('\n')}`);
    if (level === 1) {
      const pickUps = page.lines.filter((l) => l === 'Get ReaObs').length;
      assert.ok(pickUps >= 1, page.lines.join('\n'));
      const vibrations = await page.evaluate(() => window.__vibrations);
      // A medium pulse (20 ms) at each pick-up; a chase would add its own.
      assert.ok(vibrations.filter((v) => v === 20).length >= pickUps, JSON.stringify(vibrations));
      assert.ok((await canvasColours(page)) > 8, 'the canvas is blank');
    }
    await context.close();
  }
});

test('a person plays by touch: PLAY, a drag out of home, a hidden page pauses, D wins, the level is kept', LIMIT, async () => {
  const context = await phone();
  const page = await open(browser, base, { context });
  await page.waitLine(/^first frame drawn/);
  const cdp = await context.newCDPSession(page);
  // The start button (PLAY, near the bottom in the middle of the start page) answers once the loading page
  // has gone.
  for (let i = 0; i < 40 && !page.lines.includes('GAMESTATE : Preparing'); ++i) {
    await tap(cdp, 206, 745);
    await frames(page, 15);
  }
  assert.ok(page.lines.includes('GAMESTATE : Preparing'), page.lines.join('\n'));
  assert.equal(await levelFile(page), null);

  // Drag up from the middle, towards the houses and their furniture, until the thief is out.
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 206, y: 520 }] });
  for (let y = 515; y >= 420; y -= 5) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 206, y }] });
    await frames(page, 1);
  }
  for (let i = 0; i < 300 && !page.lines.includes('Player go out'); ++i) await frames(page, 1);
  assert.ok(page.lines.includes('GAMESTATE : Playing'), page.lines.join('\n'));
  assert.ok(page.lines.includes('Player go out'), page.lines.join('\n'));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });

  // A hidden page stops the game's clock; shown again, it runs on.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitLine(/^page hidden: game paused$/);
  await frames(page, 2);
  const pausedAt = await gameTime(page);
  await frames(page, 30);
  assert.equal(await gameTime(page), pausedAt);
  await page.evaluate(() => {
    delete document.hidden;
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await page.waitLine(/^page shown: game goes on$/);
  await frames(page, 30);
  assert.ok((await gameTime(page)) > pausedAt);

  await page.keyboard.press('d');
  const result = await page.waitLine(/^result: /);
  assert.match(result, /^result: win after /);
  assert.equal(await levelFile(page), 2);

  await page.reload();
  await page.waitLine(/^first frame drawn/);
  await frames(page, 30);
  assert.equal(await levelFile(page), 2);
  await context.close();
});

test('an unreadable stored profile is kept aside and a fresh one saved', LIMIT, async () => {
  const context = await phone(() => {
    if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('heisthold:prefs.json', '{"DataSave": tru');
    }
  });
  const page = await open(browser, base, { context });
  await page.waitLine(/^Preferences file \/data\/prefs\.json could not be read/);
  await page.waitLine(/^first frame drawn/);
  const keys = await page.evaluate(() => Object.keys(localStorage));
  const aside = keys.filter((k) => k.startsWith('heisthold:prefs.json.corrupt-'));
  assert.equal(aside.length, 1, keys.join(' '));
  assert.equal(await page.evaluate((k) => localStorage.getItem(k), aside[0]), '{"DataSave": tru');
  assert.equal(await savedLevel(page), 1);
  await context.close();
});

test('a save the browser refuses keeps what was stored before, and the game says so', LIMIT, async () => {
  const context = await phone();
  const page = await open(browser, `${base}?level=4`, { context });
  await page.waitLine(/^first frame drawn/);
  await frames(page, 10);
  // ?level=4 plays level 4 for this page only: the stored profile stays on level 1.
  assert.equal(await savedLevel(page), 1);
  // Fill the storage to its quota, down to the last few bytes.
  await page.evaluate(() => {
    for (let size = 256 * 1024, i = 0; size >= 1; size >>= 1)
      for (;;) {
        try {
          localStorage.setItem(`filler-${i++}`, 'x'.repeat(size));
        } catch (e) {
          break;
        }
      }
  });
  await page.keyboard.press('d');
  await page.waitLine(/^result: win/);
  await page.waitLine(
    /^SaveSystem: level 5 was not saved to \/data\/Level\.fun: cannot replace \/data\/Level\.fun: No space left on device$/,
  );
  assert.equal(await levelFile(page), null);
  assert.equal(await savedLevel(page), 1);
  await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('filler-')).forEach((k) => localStorage.removeItem(k)));
  await context.close();
});

test('the page plans the same paths as the desktop build', LIMIT, async (t) => {
  const probe = path.resolve(__dirname, '../../build/dev/tests/nav_paths');
  if (!fs.existsSync(probe)) {
    t.skip('the desktop build (make dev) has not built tests/nav_paths');
    return;
  }
  // Levels without automatic doors: their navmesh stays as baked while the page loads.
  for (const level of [2, 3, 6]) {
    const desktop = JSON.parse(execFileSync(probe, ['--level', String(level)], { encoding: 'utf8' }));
    assert.ok(desktop.filter((p) => p.length > 0).length >= 3, JSON.stringify(desktop));
    const context = await phone();
    const page = await open(browser, `${base}?level=${level}`, { context });
    await page.waitLine(/^first frame drawn/);
    const web = await page.evaluate(
      (pairs) => pairs.map((p) => Module._hhweb_path_length(...p.from, ...p.to)),
      desktop,
    );
    desktop.forEach((p, i) => {
      const where = `level ${level}, to ${p.to.join(' ')}`;
      if (p.length < 0) assert.equal(web[i], -1, where);
      if (p.length >= 0) assert.ok(Math.abs(web[i] - p.length) <= Math.max(0.05, 0.01 * p.length), `${where}: ${web[i]} in the page, ${p.length} on the desktop`);
    });
    await context.close();
  }
});

test('on a desktop browser the mouse is the finger: a click on PLAY, then a drag out of home', LIMIT, async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await open(browser, base, { context });
  await page.waitLine(/^first frame drawn/);
  // The portrait page stands in the middle of the window; PLAY is low in its middle.
  for (let i = 0; i < 40 && !page.lines.includes('GAMESTATE : Preparing'); ++i) {
    await page.mouse.click(640, 616);
    await frames(page, 15);
  }
  assert.ok(page.lines.includes('GAMESTATE : Preparing'), page.lines.join('\n'));
  await page.mouse.move(640, 450);
  await page.mouse.down();
  for (let y = 445; y >= 360; y -= 5) {
    await page.mouse.move(640, y);
    await frames(page, 1);
  }
  for (let i = 0; i < 300 && !page.lines.includes('Player go out'); ++i) await frames(page, 1);
  await page.mouse.up();
  assert.ok(page.lines.includes('GAMESTATE : Playing'), page.lines.join('\n'));
  assert.ok(page.lines.includes('Player go out'), page.lines.join('\n'));
  await context.close();
});

test('sound starts at the first tap: the page then pulls the music from the mixer', LIMIT, async () => {
  const context = await phone();
  const page = await open(browser, base, { context });
  await page.waitLine(/^first frame drawn/);
  await page.evaluate(() => {
    window.__peak = 0;
    window.__pulls = 0;
    const mix = Module._hhweb_audio_mix;
    Module._hhweb_audio_mix = (ptr, frames) => {
      mix(ptr, frames);
      ++window.__pulls;
      for (let i = ptr >> 2, end = i + 2 * frames; i < end; ++i) window.__peak = Math.max(window.__peak, Math.abs(HEAPF32[i]));
    };
  });
  await frames(page, 30);
  assert.equal(await page.evaluate(() => window.__pulls), 0, 'sound before any gesture');
  const cdp = await context.newCDPSession(page);
  await tap(cdp, 20, 880);
  await page.waitLine(/^sound on$/);
  for (let i = 0; i < 600 && (await page.evaluate(() => window.__peak)) === 0; ++i) await frames(page, 1);
  assert.ok((await page.evaluate(() => window.__peak)) > 0.001, 'the mixer gave only silence');
  await context.close();
});

test('graphics taken back by the phone: the page says so, and a tap reloads it', LIMIT, async () => {
  const context = await phone();
  const page = await open(browser, base, { context });
  await page.waitLine(/^first frame drawn/);
  await page.evaluate(() =>
    document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context').loseContext(),
  );
  await page.waitForSelector('#loading:not(.gone)');
  assert.equal(await page.textContent('#status'), 'The graphics were reset. Tap to carry on.');
  const before = page.lines.filter((l) => /^first frame drawn/.test(l)).length;
  await Promise.all([page.waitForEvent('load'), page.tap('#loading')]);
  await page.waitLine(/^first frame drawn/);
  for (let i = 0; i < 100 && page.lines.filter((l) => /^first frame drawn/.test(l)).length === before; ++i)
    await frames(page, 1);
  assert.equal(page.lines.filter((l) => /^first frame drawn/.test(l)).length, before + 1);
  await context.close();
});

test('a game recorded in the page replays to the same end on the desktop build', LIMIT, async (t) => {
  const heisthold = path.resolve(__dirname, '../../build/dev/heisthold');
  if (!fs.existsSync(heisthold)) {
    t.skip('the desktop build (make dev) has not built heisthold');
    return;
  }
  const context = await phone();
  const page = await open(browser, `${base}?record=1`, { context });
  await page.waitLine(/^first frame drawn/);
  const cdp = await context.newCDPSession(page);
  for (let i = 0; i < 40 && !page.lines.includes('GAMESTATE : Preparing'); ++i) {
    await tap(cdp, 206, 745);
    await frames(page, 15);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: 206, y: 520 }] });
  for (let y = 515; y >= 440; y -= 5) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: 206, y }] });
    await frames(page, 1);
  }
  for (let i = 0; i < 300 && !page.lines.includes('Player go out'); ++i) await frames(page, 1);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(page, 10);
  await page.keyboard.press('d');
  await page.waitLine(/^result: win/);
  await frames(page, 5);
  await page.keyboard.press('r');
  await page.waitLine(/^recording ends$/);
  const lines = page.lines.slice(page.lines.indexOf('recording begins') + 1, page.lines.indexOf('recording ends'));
  assert.match(lines[0], /^# heisthold recording: level=1 /);
  assert.ok(lines.some((l) => /move/.test(l)), lines.join('\n'));
  const file = path.join(fs.mkdtempSync(path.join(require('os').tmpdir(), 'hh-web-rec-')), 'recording.txt');
  fs.writeFileSync(file, lines.join('\n') + '\n');
  let out;
  try {
    out = execFileSync(heisthold, ['run', '--headless', '--script', file], { encoding: 'utf8' });
  } catch (e) {
    assert.fail(`the replay failed (${e.status}):\n${e.stdout}\n${e.stderr}\n${lines.join('\n')}`);
  }
  assert.match(out, /Player go out/);
  assert.match(out, /result: win after /);
  await context.close();
});
