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
//   node bench/web/figures.mjs
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";
import {
  clickButton, clickUntil, launchBrowser, openGame, query, repository, startServer, viewport, waitForScene, waitForStart,
  waitForState, waitForSynced,
} from "../../tests/web/harness.mjs";

const runs = 5;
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

const server = await startServer();
try {
  const figures = { download: download() };
  figures.browser = { homeReadySeconds: await browserReady(server), ...(await browserFrames(server)) };
  figures.desktop = { homeReadySeconds: desktopReady(), frameMs: desktopFrames() };
  figures.ratios = {
    homeReady: round(median(figures.browser.homeReadySeconds) / median(figures.desktop.homeReadySeconds), 2),
    frame: round(figures.browser.frameMs.mean / figures.desktop.frameMs.median, 2),
  };
  figures.loadAverage = loadavg().map((load) => round(load, 1));
  console.log(JSON.stringify(figures, null, 2));
} finally {
  server.stop();
}
