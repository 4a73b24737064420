// A headless Chromium driven over the DevTools protocol, spoken through the pipe Chromium
// opens with --remote-debugging-pipe (file descriptors 3 and 4, one JSON message per NUL), so
// the tests need no package and no port.

import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// Chromium from BABYRUN_CHROMIUM, else the first of its usual names on PATH.
export function findChromium() {
  if (process.env.BABYRUN_CHROMIUM) return process.env.BABYRUN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' });
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  throw new Error('no chromium on PATH (scripts/install-deps installs it; BABYRUN_CHROMIUM names another)');
}

export class Browser {
  // Starts Chromium headless with WebGL 2 on its software renderer (SwiftShader).
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'babyrun-chromium-'));
    const args = [
      '--headless', '--no-first-run', '--no-default-browser-check', `--user-data-dir=${profile}`,
      // Nothing but the page: this machine has no network beyond its own.
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-default-apps', '--disable-extensions', '--disable-quic',
      // WebGL 2 drawn on the CPU.
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      // A page in the background of a headless browser must not be slowed down.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows',
      '--autoplay-policy=no-user-gesture-required', '--mute-audio',
      '--remote-debugging-pipe', 'about:blank',
    ];
    // Chromium's sandbox refuses to start as root; users of the game are not root.
    if (process.getuid?.() === 0) args.unshift('--no-sandbox');
    const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    await browser.send('Target.setDiscoverTargets', { discover: false });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    this.exited = new Promise((resolve) => child.once('exit', resolve));
    child.stderr.on('data', (chunk) => {
      this.stderr = (this.stderr + chunk).slice(-20000);
    });
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end = buffer.indexOf(0); end >= 0; end = buffer.indexOf(0)) {
        this.receive(JSON.parse(buffer.subarray(0, end).toString('utf8')));
        buffer = buffer.subarray(end + 1);
      }
    });
    child.once('exit', (code) => {
      for (const { reject } of this.pending.values()) reject(new Error(`chromium exited (${code}): ${this.stderr.slice(-2000)}`));
      this.pending.clear();
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      if (!waiter) return;
      this.pending.delete(message.id);
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // A new tab, as a Page whose commands and events are its own.
  async newPage() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    return new Page(this, sessionId);
  }

  // Processor seconds (user and system) that the browser's processes have used so far, read
  // from /proc on Linux (null elsewhere): the browser and every process below it, which a
  // timer of the test's own process would miss.
  cpuSeconds() {
    const stats = new Map();
    try {
      for (const name of readdirSync('/proc')) {
        if (!/^\d+$/.test(name)) continue;
        try {
          // Fields after the command's closing parenthesis: state, ppid, ..., utime, stime, cutime, cstime.
          const text = readFileSync(`/proc/${name}/stat`, 'utf8');
          const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
          stats.set(Number(name), { parent: Number(fields[1]), ticks: fields.slice(11, 15).reduce((sum, f) => sum + Number(f), 0) });
        } catch {
          // The process ended meanwhile.
        }
      }
    } catch {
      return null;
    }
    let ticks = 0;
    const below = [this.child.pid];
    while (below.length) {
      const pid = below.pop();
      ticks += stats.get(pid)?.ticks ?? 0;
      for (const [child, stat] of stats) if (stat.parent === pid) below.push(child);
    }
    return ticks / 100; // USER_HZ is 100 on Linux
  }

  async close() {
    if (process.env.BABYRUN_WEB_CPU) console.log(`chromium used ${this.cpuSeconds()?.toFixed(1)} s of processor time`);
    if (this.child.exitCode === null) {
      this.send('Browser.close').catch(() => {});
      const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
      await this.exited;
      clearTimeout(timer);
    }
    rmSync(this.profile, { recursive: true, force: true });
  }
}

export class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.console = []; // every console line, in order, as text
    this.errors = []; // uncaught exceptions of the page
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description ?? '')).join(' ');
        this.console.push(text);
        if (process.env.BABYRUN_WEB_VERBOSE) console.log(`  page: ${text}`);
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        this.errors.push(details.exception?.description ?? details.text);
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // Opens the page with a phone's screen: 540 x 960 CSS pixels at `pixelRatio`, touch on.
  async open(url, { pixelRatio = 1 } = {}) {
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: pixelRatio, mobile: true });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await this.send('Page.navigate', { url });
  }

  async reload() {
    this.console.length = 0;
    await this.send('Page.reload', { ignoreCache: true });
  }

  // The value of a JavaScript expression in the page (awaited when it is a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  // The game's own state (window.babyrunState), or null while the game has not started.
  state() {
    return this.evaluate('window.Module && Module._babyrun_state ? babyrunState() : null');
  }

  // Waits until `test` of the game's state holds; fails after `seconds` with what it saw.
  async waitFor(what, test, seconds) {
    const deadline = Date.now() + seconds * 1000;
    let state = null;
    while (Date.now() < deadline) {
      state = await this.state();
      if (state && test(state)) return state;
      if (this.errors.length) throw new Error(`the page threw while waiting for ${what}: ${this.errors.join('\n')}`);
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`no ${what} within ${seconds} s; last state ${JSON.stringify(state)}; console:\n${this.console.slice(-30).join('\n')}`);
  }

  // Waits for a console line matching `pattern` and returns it.
  async waitForConsole(pattern, seconds) {
    const deadline = Date.now() + seconds * 1000;
    while (Date.now() < deadline) {
      const line = this.console.find((l) => pattern.test(l));
      if (line) return line;
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Error(`no console line matching ${pattern} within ${seconds} s; console:\n${this.console.slice(-30).join('\n')}`);
  }

  // A PNG of what the page shows.
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  // One touch event at CSS pixel (x, y); type is touchStart, touchMove or touchEnd.
  touch(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
}
