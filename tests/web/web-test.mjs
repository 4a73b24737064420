// The browser build played in a real browser: headless Chromium with WebGL 2 on its software
// renderer, the page served by scripts/serve-web as it is served to a phone.
//
//   node tests/web/web-test.mjs SCENARIO --site build/web [--out DIR] [--desktop PATH]
//
// Scenarios:
//   first-frame   the page loads and draws a first frame that is a picture, not a blank; a
//                 second tab of the same browser says the game is open elsewhere, and waits
//   touch-drag    a tap starts the run and a finger dragged sideways steers the snake
//   bot-run       the bot plays level 1 to its end in the page, printing the desktop's result
//                 line; after a reload the profile is the one the run saved
//   download      what a browser downloads, compressed as the server sends it, within 4 MB
//   measure       figures, no verdict: first-frame times of fresh loads, frames per second
//                 of the bot's demo in real time (for the closing note, not for make test)
//
// BABYRUN_CHROMIUM names the browser (default: chromium on PATH); BABYRUN_WEB_VERBOSE=1 echoes
// the page's console; BABYRUN_WEB_CPU=1 prints the processor time the browser used.

import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { Browser } from './cdp.mjs';
import { decodePng } from './png.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DOWNLOAD_BUDGET = 4 * 1024 * 1024;

function parseArguments(argv) {
  const options = { scenario: argv[0], site: join(ROOT, 'build/web'), out: join(ROOT, 'build/web-test') };
  for (let i = 1; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!['site', 'out', 'desktop'].includes(name) || argv[i + 1] === undefined) throw new Error(`unknown option ${argv[i]}`);
    options[name] = resolve(argv[i + 1]);
  }
  return options;
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// scripts/serve-web on a free port of this machine; resolves to its address.
async function startServer(site) {
  const server = spawn(join(ROOT, 'scripts/serve-web'), ['--dir', site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolveAddress, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /serving (http:\/\/127\.0\.0\.1:\d+\/)/.exec(text);
      if (found) resolveAddress(found[1]);
    });
    server.once('exit', (code) => reject(new Error(`serve-web exited (${code}): ${text}`)));
  });
  return { address, stop: () => server.kill('SIGTERM') };
}

// The body of `url` as the server sends it to a browser that accepts gzip, and its headers.
function download(url) {
  return new Promise((resolveBody, reject) => {
    get(url, { headers: { 'Accept-Encoding': 'gzip, deflate, br' } }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolveBody({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

// Whether a screenshot is a picture: many colours, none covering nearly all of it.
function pictureFigures(png) {
  const { width, height, rgba } = decodePng(png);
  const counts = new Map();
  for (let p = 0; p < width * height; ++p) {
    // Colours to 5 bits a channel, so that noise does not count as variety.
    const key = ((rgba[p * 4] >> 3) << 10) | ((rgba[p * 4 + 1] >> 3) << 5) | (rgba[p * 4 + 2] >> 3);
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
  const largest = Math.max(...counts.values());
  return { width, height, colours: counts.size, largestShare: largest / (width * height) };
}

async function withPage(site, run) {
  const server = await startServer(site);
  const browser = await Browser.launch();
  try {
    const page = await browser.newPage();
    return await run(page, server.address, browser);
  } finally {
    await browser.close();
    server.stop();
  }
}

async function firstFrame(options) {
  await withPage(options.site, async (page, address, browser) => {
    await page.open(address);
    const state = await page.waitFor('first frame', (s) => s.drawn >= 3, 60);
    check(await page.evaluate('document.getElementById("loading").hidden'), 'the loading bar is still shown over the game');
    const png = await page.screenshot();
    mkdirSync(options.out, { recursive: true });
    writeFileSync(join(options.out, 'first-frame.png'), png);
    const picture = pictureFigures(png);
    console.log(`first frame after ${Math.round(state.firstFrameMs)} ms; screenshot ${picture.width} x ${picture.height}, ` +
      `${picture.colours} colours, the commonest on ${(picture.largestShare * 100).toFixed(1)} % (${join(options.out, 'first-frame.png')})`);
    check(picture.width === 540 && picture.height === 960, 'the page is not the phone-sized 540 x 960 the test asked for');
    check(picture.colours >= 200 && picture.largestShare < 0.9, 'the first frame looks blank');
    check(page.errors.length === 0, `the page threw: ${page.errors.join('\n')}`);

    // A second tab on the same saves must not overwrite the first one's.
    const second = await browser.newPage();
    await second.open(address);
    await second.waitForConsole(/^babyrun: the game is already open in another tab/, 30);
    const shown = await second.evaluate('document.getElementById("message").textContent');
    console.log(`a second tab says: ${shown}`);
    check(/another tab/.test(shown), 'the second tab does not tell the player why it waits');
    check((await second.state()).drawn === 0, 'the second tab started a game on the first one\'s saves');
  });
}

async function touchDrag(options) {
  await withPage(options.site, async (page, address) => {
    await page.open(address);
    await page.waitFor('first frame', (s) => s.drawn >= 3, 60);
    // A tap on the open road, below the snake, away from the screen's controls.
    await page.touch('touchStart', 270, 860);
    await sleep(100);
    await page.touch('touchEnd', 270, 860);
    const started = await page.waitFor('the run to start', (s) => s.playing, 10);
    // One finger drags to the right and holds, then drags to the left.
    const drag = async (fromX, toX) => {
      await page.touch('touchStart', fromX, 860);
      for (let step = 1; step <= 10; ++step) {
        await page.touch('touchMove', fromX + ((toX - fromX) * step) / 10, 860);
        await sleep(30);
      }
      await sleep(400);
      const state = await page.state();
      await page.touch('touchEnd', toX, 860);
      await sleep(100);
      return state;
    };
    const right = await drag(270, 420);
    const left = await drag(420, 120);
    console.log(`head x: ${started.headX.toFixed(2)} at the start, ${right.headX.toFixed(2)} after a drag right, ` +
      `${left.headX.toFixed(2)} after a drag left`);
    check(right.headX > started.headX + 0.5, 'the snake did not follow the finger to the right');
    check(left.headX < right.headX - 1.0, 'the snake did not follow the finger to the left');
    check(page.errors.length === 0, `the page threw: ${page.errors.join('\n')}`);
  });
}

// The desktop's headless run of the same level and seed, its result line without the timing.
function desktopResult(desktop) {
  return new Promise((resolveLine, reject) => {
    const data = mkdtempSync(join(tmpdir(), 'babyrun-desktop-'));
    const child = spawn(desktop, ['--headless', '--autoplay', '--level', '1', '--seed', '7', '--data-dir', data, '--assets', join(ROOT, 'assets')],
      { stdio: ['ignore', 'pipe', 'ignore'], env: { ...process.env, BABYRUN_LOG: 'error' } });
    let out = '';
    child.stdout.on('data', (c) => (out += c));
    child.once('exit', () => {
      rmSync(data, { recursive: true, force: true });
      const line = out.split('\n').find((l) => l.startsWith('result: '));
      if (line) resolveLine(line);
      else reject(new Error(`the desktop build printed no result line: ${out}`));
    });
  });
}

// The time and memory a run took differ between the builds; the run itself must not.
const withoutTiming = (line) => line.replace(/ sim_us_per_frame=\d+/, '').replace(/ rss_kb=\d+/, '');

async function botRun(options) {
  check(options.desktop, 'bot-run needs --desktop, the desktop build whose result line the page must print');
  const expected = await desktopResult(options.desktop);
  await withPage(options.site, async (page, address) => {
    await page.open(`${address}?autoplay&headless&level=1&seed=7`);
    const line = await page.waitForConsole(/^result: /, 180);
    console.log(`page:    ${line}\ndesktop: ${expected}`);
    check(withoutTiming(line) === withoutTiming(expected), 'the page printed another result line than the desktop');
    check(line.startsWith('result: win level=1 '), 'the bot did not win level 1 in the page');

    const saved = await page.waitFor('the save to reach the browser storage', (s) => s.over && s.persisted > 0 && !s.persisting, 20);
    const stored = JSON.parse(await page.evaluate('FS.readFile("/data/user.dat", { encoding: "utf8" })'));
    check(stored.level === 2 && saved.level === 2, `the run saved level ${stored.level}, not 2`);

    // A fresh load of the plain page: the profile comes back from the browser's storage.
    await page.send('Page.navigate', { url: address });
    const reloaded = await page.waitFor('the reloaded game', (s) => s.drawn >= 1, 60);
    const after = JSON.parse(await page.evaluate('FS.readFile("/data/user.dat", { encoding: "utf8" })'));
    console.log(`saved: level ${stored.level}, ${stored.coins} gems; after the reload: level ${reloaded.level}, ${reloaded.coins} gems`);
    check(reloaded.level === stored.level && reloaded.coins === stored.coins, 'after the reload the profile is not the one the run saved');
    check(JSON.stringify(after) === JSON.stringify(stored), 'after the reload user.dat differs from the one the run saved');
    check(page.errors.length === 0, `the page threw: ${page.errors.join('\n')}`);
  });
}

async function downloadSize(options) {
  const server = await startServer(options.site);
  try {
    let total = 0;
    const lines = [];
    for (const file of ['index.html', 'babyrun.js', 'babyrun.wasm', 'babyrun.data']) {
      const { status, headers, body } = await download(server.address + file);
      check(status === 200, `${file}: HTTP ${status}`);
      check(headers['content-encoding'] === 'gzip', `${file} is not sent compressed`);
      if (file.endsWith('.wasm')) check(headers['content-type'] === 'application/wasm', 'the wasm is not sent as application/wasm');
      total += body.length;
      lines.push(`${file} ${(body.length / 1024).toFixed(0)} KiB`);
    }
    console.log(`download, gzip as served: ${lines.join(', ')}; ${(total / 1024 / 1024).toFixed(2)} MiB in all (budget 4 MiB)`);
    check(total <= DOWNLOAD_BUDGET, 'the download is over its budget');
  } finally {
    server.stop();
  }
}

async function measure(options) {
  const loads = [];
  for (let i = 0; i < 5; ++i) {
    await withPage(options.site, async (page, address) => {
      await page.open(address);
      loads.push((await page.waitFor('first frame', (s) => s.drawn >= 1, 60)).firstFrameMs);
    });
  }
  loads.sort((a, b) => a - b);
  let fps = 0;
  await withPage(options.site, async (page, address) => {
    await page.open(`${address}?autoplay&level=1`);
    await page.waitFor('the demo run', (s) => s.playing, 60);
    await sleep(2000);
    const before = await page.state();
    const start = Date.now();
    await sleep(5000);
    const after = await page.state();
    fps = ((after.drawn - before.drawn) * 1000) / (Date.now() - start);
  });
  console.log(`first frame after ${loads.map((ms) => Math.round(ms)).join(', ')} ms (median ${Math.round(loads[2])}); ` +
    `${fps.toFixed(1)} frames a second in the demo run of level 1`);
}

const SCENARIOS = { 'first-frame': firstFrame, 'touch-drag': touchDrag, 'bot-run': botRun, download: downloadSize, measure };

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const scenario = SCENARIOS[options.scenario];
  if (!scenario) throw new Error(`usage: web-test.mjs ${Object.keys(SCENARIOS).join('|')} --site DIR [--out DIR] [--desktop PATH]`);
  await scenario(options);
  console.log(`web-test ${options.scenario}: passed`);
}

main().catch((error) => {
  console.error(`web-test ${process.argv[2]}: FAILED: ${error.message}`);
  process.exit(1);
});
