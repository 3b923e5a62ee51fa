#!/usr/bin/env node
// The browser build's figures against the desktop build's, in one run on one
// machine: headless Chromium with its software WebGL (SwiftShader) against the
// release desktop build under Xvfb (Mesa's llvmpipe).
//   - the page's download: woofden.html, .js, .wasm and .data, gzipped;
//   - from start to the home ready for input, for a returning player with the
//     same seed: page navigation, or process start, until a click on the
//     home's AR button (tried every 100 ms) takes the game to the AR scene;
//   - a home frame, 600 frames of the home of bench/desktop_frame_time's
//     returning player (the tutorial's first card up). In the page, with
//     Chromium's 60 Hz cap taken off as the desktop's vsync is: the whole run
//     until the GPU process has drawn the last frame, over the frames (the
//     figure), the median and 90th percentile of the intervals between
//     animation frames, and the engine's step alone; on the desktop the
//     median and 90th percentile of one engine step, drawn and presented
//     (bench/desktop_frame_time);
//   - the page's memory: its JavaScript heap and the wasm memory.
// Needs the web and release builds, xvfb-run and xdotool (for the desktop's clicks):
//   cmake --build --preset web && cmake --build --preset release
//   node bench/web/figures.mjs [--frames-only] [--repeat N] [--against DIR]
// The frame figure is measured N times (5 by default), each time in a fresh browser and a fresh desktop
// process, in turn, so that both see the same load: the figure is the median, with the lowest and highest.
// --frames-only leaves out the download and start-up figures (while trying out a change).
// --against DIR times the frames of the page in DIR too (the four files of an earlier web build), in turn with
// the others, so that a change is judged against what it replaces under the same load.
// Beside each page's frame, the CPU time its GPU process (where the software GL draws) spends on each frame.
import { execFileSync, spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import {
  clickButton, clickUntil, launchBrowser, openGame, query, repository, startServer, viewport, waitForScene, waitForStart,
  waitForState, waitForSynced,
} from "../../tests/web/harness.mjs";

const runs = 5;
const option = (name) => process.argv.indexOf(name);
const framesOnly = option("--frames-only") >= 0;
const repeat = option("--repeat") >= 0 ? Number(process.argv[option("--repeat") + 1]) : 5;
if (!Number.isInteger(repeat) || repeat < 1) throw new Error("--repeat takes a whole number of runs, 1 or more");
const against = option("--against") >= 0 ? path.resolve(process.argv[option("--against") + 1] ?? "") : null;
if (against !== null && !existsSync(path.join(against, "woofden.html"))) throw new Error(`--against: no woofden.html in ${against}`);
const frameCount = 600;
const web = path.join(repository, "build", "web");
const release = path.join(repository, "build", "release");
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const round = (value, places = 1) => Number(value.toFixed(places));

function download() {
  const files = readdirSync(web).filter((name) => /^woofden\.(html|js|wasm|data)$/.test(name));
  const sizes = Object.fromEntries(files.map((name) => [name, gzipSync(readFileSync(path.join(web, name))).length]));
  return { files: sizes, totalMB: round(Object.values(sizes).reduce((a, b) => a + b, 0) / 1e6, 2) };
}

// The home's AR button in page pixels (it stands at 95, 95 of the reference canvas).
const arButton = { x: (95 * viewport.width) / 1920, y: viewport.height - (95 * viewport.height) / 1080 };

// A player's first visit in a browser context of its own: the puppy offered, the home, its record kept.
// With `skipTutorial` the tutorial's card goes too (it covers the AR button the start-up figure taps).
async function firstVisit(context, server, skipTutorial) {
  const page = await openGame(context, server.url);
  await waitForScene(page, "PuppySelectionScene");
  await clickButton(page, "Continue");
  await waitForScene(page, "MainScene");
  if (skipTutorial) await clickUntil(page, "Skip", (s) => s.tutorial && !s.tutorial.on, "the tutorial to be skipped");
  await waitForSynced(page);
  return page;
}

// From page navigation to the home taking input, for a returning player, `runs` times.
async function browserReady(server) {
  const browser = await launchBrowser();
  const context = await browser.newContext({ viewport });
  await context.addInitScript(() => {
    // The game's log reaches the console as warnings (its standard error).
    for (const kind of ["log", "warn"]) {
      const write = console[kind];
      console[kind] = (...words) => {
        if (String(words[0]).includes("Loaded scene \"ARScene\"") && window.homeReadyAt === undefined)
          window.homeReadyAt = performance.now();
        write(...words);
      };
    }
  });
  const page = await firstVisit(context, server, true);
  const ready = [];
  for (let run = 0; run < runs; run++) {
    await page.reload();
    for (let tries = 0; tries < 400; tries++) {
      await page.mouse.click(arButton.x, arButton.y).catch(() => {});
      const at = await page.evaluate(() => window.homeReadyAt).catch(() => undefined);
      if (at !== undefined) {
        ready.push(at / 1000);
        break;
      }
      await page.waitForTimeout(100);
    }
  }
  await browser.close();
  console.error(`browser: the home ready after ${ready.join(", ")} s`);
  if (ready.length < runs) throw new Error("the page's home never took the AR button's click");
  return ready.map((s) => round(s, 2));
}

// The user and system CPU time, in ms, of the GPU process of the Chromium that this program started last.
function gpuProcessCpuMs() {
  const processes = readdirSync("/proc").filter((name) => /^\d+$/.test(name)).map((pid) => {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      return { pid: Number(pid), parent: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]),
               command: readFileSync(`/proc/${pid}/cmdline`, "utf8") };
    } catch {
      return null;  // gone meanwhile
    }
  }).filter(Boolean);
  const parentOf = new Map(processes.map((p) => [p.pid, p.parent]));
  const browsers = processes.filter((p) => p.parent === process.pid && p.command.includes("chromium") &&
                                           !p.command.includes("--type="));
  const under = (pid, browser) => {
    for (let at = pid, hops = 0; at && hops < 8; at = parentOf.get(at), hops++) if (at === browser) return true;
    return false;
  };
  const latest = browsers.at(-1);
  const gpu = latest && processes.find((p) => p.command.includes("--type=gpu-process") && under(p.pid, latest.pid));
  // Clock ticks: 100 a second on Linux.
  return gpu ? gpu.cpu * 10 : NaN;
}

// The home's frames, its engine steps and the page's memory.
async function browserFrames(server) {
  // Chromium paces animation frames to a 60 Hz display: a frame of 20 ms would read as 33.3 ms. The desktop's
  // frames are timed without vsync, so here each frame starts as soon as the page and the GPU process are
  // ready for it.
  const browser = await launchBrowser(["--disable-gpu-vsync", "--disable-frame-rate-limit"]);
  const context = await browser.newContext({ viewport });
  await context.addInitScript(() => { window.woofdenMeasure = true; });
  // The returning player of bench/desktop_frame_time, who has not finished the tutorial: its first card is up.
  const page = await firstVisit(context, server, false);
  await page.reload();
  await waitForStart(page);
  await waitForState(page, (s) => s.scene === "MainScene" && s.puppy !== null, "the home");
  // The loading panel long gone.
  await page.waitForTimeout(8000);
  await page.evaluate(() => { Module.woofdenFrameTimes = []; });
  const gpuBefore = gpuProcessCpuMs();
  const timed = await page.evaluate((count) => new Promise((resolve) => {
    const times = [];
    const tick = (now) => {
      times.push(now);
      if (times.length <= count) {
        requestAnimationFrame(tick);
        return;
      }
      // Frames whose GL calls are queued are not drawn yet: the whole run ends when the GPU process has drawn
      // them all, which reading a pixel waits for.
      const gl = document.getElementById("canvas").getContext("webgl2");
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array(4));
      resolve({ intervals: times.slice(1).map((time, i) => time - times[i]), wholeMs: performance.now() - times[0] });
    };
    requestAnimationFrame(tick);
  }), frameCount);
  const gpuMs = (gpuProcessCpuMs() - gpuBefore) / frameCount;
  const steps = await page.evaluate((count) => Module.woofdenFrameTimes.slice(0, count), frameCount);
  const memory = await page.evaluate(() => ({
    jsHeapMB: performance.memory ? performance.memory.usedJSHeapSize / 1e6 : NaN,
    wasmMB: HEAP8.length / 1e6,
  }));
  const state = await query(page, "state");
  await browser.close();
  return {
    // Frames are drawn while the next is made, so one interval can be short and the next long: the whole
    // run over its frames is what a frame costs.
    frameMs: {
      mean: round(timed.wholeMs / frameCount, 2), median: round(median(timed.intervals), 2),
      p90: round(percentile(timed.intervals, 0.9), 2),
    },
    stepMs: { median: round(median(steps), 2), p90: round(percentile(steps, 0.9), 2) },
    gpuProcessCpuMs: round(gpuMs, 1),
    memoryMB: { jsHeap: round(memory.jsHeapMB), wasm: round(memory.wasmMB), total: round(memory.jsHeapMB + memory.wasmMB) },
    scene: state.scene,
    tutorialShown: Boolean(state.tutorial && state.tutorial.on),
  };
}

// The desktop build in a real window: one returning player, then timed starts with xdotool's clicks.
function desktopReady() {
  const home = mkdtempSync(path.join(tmpdir(), "woofden-figures-"));
  const env = { ...process.env, HOME: home, XDG_DATA_HOME: "", XDG_CONFIG_HOME: "" };
  const game = path.join(release, "woofden");
  execFileSync(game, ["--headless", "--seed", "1", "--script", "-"], {
    env, input: "until-scene PuppySelectionScene 40\nwait 3\nclick Continue\nuntil-scene MainScene 40\nwait 2\nclick Skip\nwait 1\nquit\n",
    stdio: ["pipe", "ignore", "ignore"],
  });
  const once = `
    start=$(date +%s.%N)
    "${game}" --seed 1 2>"$log" &
    game=$!
    tries=0
    until grep -q 'Loaded scene "ARScene"' "$log"; do
      tries=$((tries + 1))
      ((tries < 600)) || { echo "the desktop game's home never took the AR button's click" >&2; exit 1; }
      xdotool mousemove ${Math.round(arButton.x)} ${Math.round(arButton.y)} click 1 2>/dev/null || true
      sleep 0.1
      kill -0 $game 2>/dev/null || { echo "the desktop game stopped" >&2; exit 1; }
    done
    end=$(date +%s.%N)
    kill $game; wait $game 2>/dev/null
    echo "$end - $start" | bc -l`;
  const seconds = [];
  for (let run = 0; run < runs; run++) {
    const out = execFileSync("xvfb-run", ["-a", "-s", "-screen 0 1280x720x24", "bash", "-c",
                                          `log=$(mktemp); ${once}`], { env, encoding: "utf8" });
    seconds.push(round(Number(out.trim()), 2));
    console.error(`desktop: the home ready after ${seconds.at(-1)} s`);
  }
  return seconds;
}

// The home's median and 90th percentile from bench/desktop_frame_time's report.
function desktopFrames() {
  const out = execFileSync("xvfb-run", ["-a", "-s", "-screen 0 1280x720x24", path.join(release, "bench", "desktop_frame_time")],
                           { encoding: "utf8" });
  const home = /MainScene:.*median ([\d.]+) ms, 90th percentile ([\d.]+) ms/.exec(out);
  if (!home) throw new Error(`desktop_frame_time said nothing of the home: ${out}`);
  return { median: Number(home[1]), p90: Number(home[2]) };
}

// The spread of one figure over its runs.
const spread = (values) => ({ median: round(median(values), 2), min: round(Math.min(...values), 2), max: round(Math.max(...values), 2),
                              runs: values.map((value) => round(value, 2)) });

const server = await startServer();
const earlier = against === null ? null : await startServer(against);
try {
  const figures = framesOnly ? {} : { download: download() };
  if (!framesOnly) {
    figures.browser = { homeReadySeconds: await browserReady(server) };
    figures.desktop = { homeReadySeconds: desktopReady() };
  }
  const browserRuns = [];
  const earlierRuns = [];
  const desktopRuns = [];
  const loads = [];
  for (let run = 0; run < repeat; run++) {
    browserRuns.push(await browserFrames(server));
    if (earlier) earlierRuns.push(await browserFrames(earlier));
    desktopRuns.push(desktopFrames());
    loads.push(loadavg()[0]);
    console.error(`frames, run ${run + 1}: browser ${browserRuns.at(-1).frameMs.mean} ms` +
                  (earlier ? `, earlier build ${earlierRuns.at(-1).frameMs.mean} ms` : "") +
                  `, desktop ${desktopRuns.at(-1).median} ms, load ${round(loads.at(-1))}`);
  }
  const summary = (runs) => ({
    frameMs: spread(runs.map((run) => run.frameMs.mean)),
    intervalMs: { median: spread(runs.map((run) => run.frameMs.median)), p90: spread(runs.map((run) => run.frameMs.p90)) },
    stepMs: { median: spread(runs.map((run) => run.stepMs.median)), p90: spread(runs.map((run) => run.stepMs.p90)) },
    gpuProcessCpuMs: spread(runs.map((run) => run.gpuProcessCpuMs)),
    memoryMB: runs.at(-1).memoryMB, scene: runs.at(-1).scene, tutorialShown: runs.at(-1).tutorialShown,
  });
  figures.browser = { ...figures.browser, ...summary(browserRuns) };
  if (earlier) figures.earlierBrowser = { root: against, ...summary(earlierRuns) };
  figures.desktop = {
    ...figures.desktop,
    frameMs: { median: spread(desktopRuns.map((run) => run.median)), p90: spread(desktopRuns.map((run) => run.p90)) },
  };
  const desktopFrame = figures.desktop.frameMs.median.median;
  figures.ratios = { frame: round(figures.browser.frameMs.median / desktopFrame, 2) };
  if (earlier) figures.ratios.earlierFrame = round(figures.earlierBrowser.frameMs.median / desktopFrame, 2);
  if (!framesOnly) {
    figures.ratios.homeReady =
      round(median(figures.browser.homeReadySeconds) / median(figures.desktop.homeReadySeconds), 2);
  }
  figures.loadAverage = { duringFrames: spread(loads), now: loadavg().map((load) => round(load, 1)) };
  console.log(JSON.stringify(figures, null, 2));
} finally {
  server.stop();
  if (earlier) earlier.stop();
}
