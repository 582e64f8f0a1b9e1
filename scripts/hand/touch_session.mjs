// A long-lived phone-sized browser session of the game (844x390, touch) for playing by hand:
// commands come as files DIR/cmd/NAME.txt (one op per line, scripts/hand/touch_act writes
// them); each is played, a screenshot DIR/NAME.png is taken, then the page's script is paused
// (the game freezes) until the next command, so only acting time counts.
// node scripts/hand/touch_session.mjs URL DIR   (URL: the page, e.g. from scripts/play --web)
//   multi MS x1 y1 x2 y2 [x1 y1 x2 y2 ...]  fingers move from (x1,y1) to (x2,y2) over MS ms
//   tap X Y          a quick touch        wait MS   the game runs MS ms untouched
import { execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readdirSync, readFileSync, renameSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { dirname } from 'node:path';

// playwright-core comes from the browser lane's install (tests/web: npm ci).
const webTests = join(dirname(fileURLToPath(import.meta.url)), '../../tests/web/');
const { chromium } = createRequire(webTests)('playwright-core');

const [url, dir] = process.argv.slice(2);
if (!url || !dir) { console.error('usage: node touch_session.mjs URL DIR'); process.exit(2); }
mkdirSync(join(dir, 'cmd'), { recursive: true });
const W = 844, H = 390;
const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const context = await chromium.launchPersistentContext(mkdtempSync(join(tmpdir(), 'lh-touch-')), {
  executablePath: chromiumPath, headless: true, args,
  viewport: { width: W, height: H }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
});
const page = context.pages()[0] || await context.newPage();
const log = [];
page.on('console', (m) => { const t = m.text(); if (!t.startsWith('{')) log.push(t); });
await page.goto(url);
const cdp = await context.newCDPSession(page);
await cdp.send('Debugger.enable');
let paused = false;
cdp.on('Debugger.paused', () => { paused = true; });
cdp.on('Debugger.resumed', () => { paused = false; });
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let played = 0;

async function touch(type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}
async function multi(ms, fingers) {
  const steps = Math.max(1, Math.round(ms / 16));
  const at = (k) => fingers.map(([x1, y1, x2, y2]) => [x1 + (x2 - x1) * k / steps, y1 + (y2 - y1) * k / steps]);
  await touch('touchStart', at(0));
  for (let k = 1; k <= steps; ++k) { await sleep(ms / steps); await touch('touchMove', at(k)); }
  await touch('touchEnd', []);
}
async function run(name, text) {
  if (paused) await cdp.send('Debugger.resume').catch(() => {});
  const start = Date.now();
  await sleep(30);
  for (const line of text.split('\n').map((l) => l.trim()).filter(Boolean)) {
    const [op, ...rest] = line.split(/\s+/);
    const n = rest.map(Number);
    if (op === 'tap') await multi(60, [[n[0], n[1], n[0], n[1]]]);
    else if (op === 'wait') await sleep(n[0]);
    else if (op === 'multi') {
      const fingers = [];
      for (let i = 1; i + 3 < n.length + 1; i += 4) fingers.push(n.slice(i, i + 4));
      await multi(n[0], fingers);
    } else log.push(`touch_session: unknown op ${op}`);
  }
  await sleep(150);
  const shot = join(dir, name + '.png');
  await page.screenshot({ path: shot });
  played += (Date.now() - start) / 1000;
  await cdp.send('Debugger.pause').catch(() => {});
  // A pause takes hold at the next script run (the next animation frame).
  for (let i = 0; i < 20 && !paused; ++i) await sleep(10);
  writeFileSync(join(dir, name + '.done'), `played=${played.toFixed(1)}s ${shot}\n${log.splice(0).slice(-5).join('\n')}\n`);
}

writeFileSync(join(dir, 'ready'), 'ready\n');
for (;;) {
  const files = readdirSync(join(dir, 'cmd')).filter((f) => f.endsWith('.txt')).sort();
  for (const f of files) {
    const p = join(dir, 'cmd', f);
    const text = readFileSync(p, 'utf8');
    renameSync(p, p + '.taken');
    try { await run(f.slice(0, -4), text); } catch (e) {
      writeFileSync(join(dir, f.slice(0, -4) + '.done'), `error: ${e.message}\n`);
    }
  }
  if (existsSync(join(dir, 'quit'))) break;
  await sleep(50);
}
await context.close();
