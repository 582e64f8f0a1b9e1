// The browser build in Debian's chromium (headless, SwiftShader's WebGL 2), driven through
// playwright-core: the page loads and draws the menu, a touch tap on Play starts level one and
// its first frame is a picture, autoplay finishes level three, Quit leaves a page that starts
// again, the saved level and a changed setting survive a reload, and a portrait phone is asked
// to turn. node browser_test.mjs URL [SHOTS_DIR]; prints the figures it measures on the way.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { decodePng, imageStats } from './png.mjs';

const base = process.argv[2];
const shots = process.argv[3] || '';
if (!base) {
  console.error('usage: node browser_test.mjs URL [SHOTS_DIR]');
  process.exit(2);
}
const W = 844, H = 390;  // a phone held sideways, in CSS pixels
const chromiumPath = process.env.LH_CHROMIUM ||
  execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const profile = mkdtempSync(join(tmpdir(), 'lh-chromium-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');

let passed = 0, failed = 0;
const figures = [];
function figure(line) { figures.push(line); console.log('browser: ' + line); }
// LH_BROWSER_ONLY=REGEX runs only the steps whose names match (while working on one).
const only = process.env.LH_BROWSER_ONLY ? new RegExp(process.env.LH_BROWSER_ONLY) : null;
async function step(name, body) {
  if (only && !only.test(name)) return;
  const start = Date.now();
  try {
    await body();
    ++passed;
    console.log(`ok - ${name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    ++failed;
    console.log(`not ok - ${name}: ${e.message}`);
  }
}
function check(condition, what) { if (!condition) throw new Error(what); }

const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath, headless: true, args,
  viewport: { width: W, height: H }, deviceScaleFactor: 1, hasTouch: true,
});

// One run of the game in a page: its trace (--trace - goes to the console) and its end.
async function open(query, { page = null } = {}) {
  page = page || await context.newPage();
  const run = { page, trace: [], log: [], errors: [] };
  page.removeAllListeners('console');
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{')) {
      try { run.trace.push(JSON.parse(text)); return; } catch { /* not a trace line */ }
    }
    run.log.push(text);
  });
  page.on('pageerror', (e) => run.errors.push(e.message));
  await page.goto(base + query);
  return run;
}
async function until(run, what, predicate, seconds) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const hit = run.trace.find(predicate);
    if (hit) return hit;
    if (run.errors.length) throw new Error(`page error while waiting for ${what}: ${run.errors[0]}`);
    if (Date.now() > deadline) {
      throw new Error(`no ${what} within ${seconds} s; last log: ${run.log.slice(-3).join(' | ')}`);
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}
async function firstFrame(run, seconds = 60) {
  await run.page.waitForFunction(() => window.lhFirstFrameMs !== undefined, null,
    { timeout: seconds * 1000 });
  return run.page.evaluate(() => window.lhFirstFrameMs);
}
async function exited(run, seconds) {
  await run.page.waitForFunction(() => window.lhExitCode !== undefined, null,
    { timeout: seconds * 1000 });
  // The data folder's copy to IndexedDB runs after the last write; wait for it to land.
  await run.page.waitForFunction(() => Module.lhSyncIdle(), null, { timeout: 10000 });
  return run.page.evaluate(() => window.lhExitCode);
}
async function fps(page, seconds) {
  return page.evaluate((ms) => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    function tick(now) {
      ++frames;
      if (now - start < ms) requestAnimationFrame(tick);
      else done(frames * 1000 / (now - start));
    }
    requestAnimationFrame(tick);
  }), seconds * 1000);
}
async function shot(page, name) {
  const png = await page.screenshot({ type: 'png' });
  if (shots) {
    mkdirSync(shots, { recursive: true });
    writeFileSync(join(shots, name), png);
  }
  return decodePng(png);
}
const prefs = (run, key) => run.trace.filter((e) => e.ev === 'prefs' && e.key === key).map((e) => e.value);
const scenes = (run) => run.trace.filter((e) => e.ev === 'scene').map((e) => e.name);

let menu = null;
let main = null;
await step('the page loads and draws the menu', async () => {
  main = await open('?args=--trace%20-%20--autoclose-overlays%200');
  const ms = await firstFrame(main);
  figure(`first frame cold ${Math.round(ms)} ms`);
  await until(main, 'the menu scene', (e) => e.ev === 'scene' && e.name === 'MainMenu', 10);
  await main.page.waitForTimeout(1500);
  figure(`menu ${(await fps(main.page, 4)).toFixed(1)} fps at ${W}x${H}`);
  menu = await shot(main.page, 'menu.png');
  const s = imageStats(menu);
  check(s.spread > 10 && s.colours > 40, `the menu looks blank (spread ${s.spread.toFixed(1)}, ${s.colours} colours)`);
});

await step('a touch tap on Play starts level one, and its first frame is a picture', async () => {
  check(main, 'no page');
  // The menu's buttons move up to make room once the banner ad shows: tap after that.
  await until(main, 'the banner', (e) => e.ev === 'ads' && e.op === 'banner_show', 30);
  await main.page.waitForTimeout(500);
  await main.page.touchscreen.tap(W * 0.5, H * 0.555);
  await until(main, 'a click on Play', (e) => e.ev === 'ui' && e.op === 'click' && e.name === 'PlayButton', 10);
  await until(main, 'level one', (e) => e.ev === 'scene' && e.name === 'Scene1', 30);
  await main.page.waitForTimeout(1500);
  const level = await shot(main.page, 'level1.png');
  const s = imageStats(level, menu);
  check(s.spread > 8 && s.colours > 60, `level one looks blank (spread ${s.spread.toFixed(1)}, ${s.colours} colours)`);
  check(s.differ > 0.3, `level one looks like the menu (${(100 * s.differ).toFixed(0)} % of pixels differ)`);
  figure(`level one ${(await fps(main.page, 4)).toFixed(1)} fps at ${W}x${H}`);
});

await step('autoplay (--autoplay --fast) plays to the end of level three', async () => {
  const start = Date.now();
  const run = await open('?args=--autoplay%20--fast%20--trace%20-', { page: main && main.page });
  const done = await until(run, 'the end of the third level',
    (e) => e.ev === 'autoplay' && e.phase === 'loop_done', 900);
  check(done.loop === 1, 'loop ' + done.loop);
  check(run.trace.some((e) => e.ev === 'log' && /autoplay: Scene3 finished/.test(e.text)),
    'no "Scene3 finished" line');
  check(await exited(run, 30) === 0, 'exit code not 0');
  figure(`autoplay to the end of level three ${((Date.now() - start) / 1000).toFixed(1)} s wall (page load included)`);
});

let raised = null;
await step('Quit leaves a page that starts again; the start is warm', async () => {
  const run = await open('?args=--trace%20-%20--autoclose-overlays%200&script=qa/change_setting.txt',
    { page: main && main.page });
  await firstFrame(run);
  check(await exited(run, 60) === 0, 'exit code not 0');
  raised = prefs(run, 'Settings.LookSensitivity').at(-1);
  check(typeof raised === 'number' && raised > 100, 'the look sensitivity was not raised: ' + raised);
  check(await run.page.isVisible('#ended'), 'no card after the end');
  await run.page.click('#again');
  const ms = await firstFrame(run);
  figure(`first frame warm ${Math.round(ms)} ms`);
});

await step('the saved level and a changed setting survive a reload', async () => {
  check(raised !== null, 'no setting was changed');
  const play = await open('?args=--fast%20--autoclose-overlays%200%20--seed%207%20--scene%201%20--trace%20-' +
    '&script=qa/level_one_playthrough.txt', { page: main && main.page });
  await exited(play, 300);
  check(prefs(play, 'Last_LevelPROG').at(-1) === 2, 'level one did not save level two');
  const again = await open('?args=--trace%20-%20--autoclose-overlays%200&script=qa/play_saved.txt',
    { page: main && main.page });
  await until(again, 'a level after Play', (e) => e.ev === 'scene' && /^Scene/.test(e.name), 60);
  const step2 = prefs(again, 'Settings.LookSensitivity').at(-1);
  check(step2 - raised === raised - 100,
    `the raised look sensitivity ${raised} was not kept (one more step gave ${step2})`);
  const level = scenes(again).find((n) => /^Scene/.test(n));
  check(level === 'Scene2', 'Play resumed ' + level + ', not the saved Scene2');
  await exited(again, 60);
});

await step('a portrait phone is asked to turn', async () => {
  const page = main ? main.page : (await open('')).page;
  await page.setViewportSize({ width: H, height: W });
  check(await page.isVisible('#turn'), 'no turn card in portrait');
  await page.setViewportSize({ width: W, height: H });
  check(!(await page.isVisible('#turn')), 'turn card in landscape');
});

await context.close();
rmSync(profile, { recursive: true, force: true });
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
