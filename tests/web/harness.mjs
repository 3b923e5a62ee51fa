// What the browser tests share: the static server, Debian's Chromium driven
// by playwright-core (never a browser of its own), and the page's questions to
// the running game (woofden_query answers what `print` does in a script).
import { spawn, execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repository = path.resolve(here, "..", "..");
export const viewport = { width: 1280, height: 720 };
// The game's reference canvas, which `buttons` reports in (origin bottom left).
const reference = { width: 1920, height: 1080 };

// The chromium on PATH, or WOOFDEN_CHROMIUM.
export function chromiumPath() {
  if (process.env.WOOFDEN_CHROMIUM) return process.env.WOOFDEN_CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("Chromium is not on PATH; install Debian's chromium or set WOOFDEN_CHROMIUM.");
  }
}

// Serves `root` (build/web, or WOOFDEN_WEB_ROOT) on a free loopback port; resolves to { url, stop }.
export function startServer(root = process.env.WOOFDEN_WEB_ROOT || path.join(repository, "build", "web")) {
  const server = spawn(process.execPath, [path.join(repository, "scripts", "web-server.mjs"), "--root", root, "--port", "0"],
                       { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the web server did not start within 10 s")), 10000);
    server.on("exit", (code) => reject(new Error(`the web server stopped (exit code ${code})`)));
    server.stdout.on("data", (chunk) => {
      const found = /Serving (http:\/\/127\.0\.0\.1:\d+)\//.exec(chunk.toString());
      if (!found) return;
      clearTimeout(timer);
      resolve({ url: found[1], stop: () => server.kill() });
    });
  });
}

// `extraArgs` are more of Chromium's switches (the frame figures take off its 60 Hz cap).
export function launchBrowser(extraArgs = []) {
  return chromium.launch({
    executablePath: chromiumPath(),
    timeout: 30000,
    // Software WebGL, and none of the background traffic a closed network refuses.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic",
           "--autoplay-policy=no-user-gesture-required", ...extraArgs],
  });
}

// A page of the game; `log` collects what the game and the page say.
export async function openGame(context, baseUrl, flags = "seed=1") {
  const page = await context.newPage();
  page.log = [];
  page.on("console", (message) => page.log.push(message.text()));
  page.on("pageerror", (error) => page.log.push("page error: " + error.message));
  await page.goto(`${baseUrl}/woofden.html?${flags}`);
  await waitForStart(page);
  return page;
}

export async function waitForStart(page, timeout = 30000) {
  await page.waitForFunction(() => window.woofdenStartedAt !== undefined, null, { timeout });
}

export async function query(page, what) {
  const text = await page.evaluate((what) => Module.ccall("woofden_query", "string", ["string"], [what]), what);
  return text === null ? null : JSON.parse(text);
}

export async function waitForState(page, test, what, timeout = 30000) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await query(page, "state");
    if (test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`waited ${timeout / 1000} s for ${what}; the game shows ${JSON.stringify(last)}`);
}

export const waitForScene = (page, scene, timeout) =>
  waitForState(page, (state) => state.scene === scene, `the scene ${scene}`, timeout);

// A point of the reference canvas in the page's CSS pixels.
export function toPage(x, y) {
  return { x: (x * viewport.width) / reference.width, y: viewport.height - (y * viewport.height) / reference.height };
}

async function buttonNamed(page, name) {
  const wanted = name.toLowerCase();
  const { buttons } = await query(page, "buttons");
  const button = buttons.find((b) => b.name.toLowerCase() === wanted || b.label.toLowerCase() === wanted);
  if (!button) throw new Error(`no button ${name} among ${buttons.map((b) => b.name).join(", ")}`);
  return button;
}

// Where a button stands once it has stopped sliding in, in page pixels.
export async function findButton(page, name, timeout = 5000) {
  const until = Date.now() + timeout;
  let last = await buttonNamed(page, name);
  while (Date.now() < until) {
    await page.waitForTimeout(150);
    const now = await buttonNamed(page, name);
    if (Math.abs(now.x - last.x) < 0.5 && Math.abs(now.y - last.y) < 0.5) return toPage(now.x, now.y);
    last = now;
  }
  throw new Error(`the button ${name} kept moving for ${timeout / 1000} s`);
}

// Clicks `name` until the game shows `test` holds, as a player taps again when
// a tap lands while the home is still starting; at most `timeout` ms.
export async function clickUntil(page, name, test, what, timeout = 10000, press = clickButton) {
  const until = Date.now() + timeout;
  while (Date.now() < until) {
    // A button still sliding in, or not shown yet, is tried again too.
    await press(page, name).catch(() => {});
    try {
      return await waitForState(page, test, what, 400);
    } catch {
      // not yet: the next click
    }
  }
  throw new Error(`pressing ${name} for ${timeout / 1000} s never led to ${what}`);
}

// The same with a finger.
export const tapUntil = (page, name, test, what, timeout) => clickUntil(page, name, test, what, timeout, tapButton);

export async function clickButton(page, name) {
  const at = await findButton(page, name);
  await page.mouse.click(at.x, at.y);
}

export async function tapButton(page, name) {
  const at = await findButton(page, name);
  await page.touchscreen.tap(at.x, at.y);
}

// A finger dragged across the canvas over `ms`, through the browser's own touch events.
export async function swipe(page, from, to, ms = 250) {
  const cdp = await page.context().newCDPSession(page);
  const steps = 10;
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: from.x, y: from.y, id: 1 }] });
  for (let i = 1; i <= steps; i++) {
    const x = from.x + ((to.x - from.x) * i) / steps;
    const y = from.y + ((to.y - from.y) * i) / steps;
    await page.waitForTimeout(ms / steps);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x, y, id: 1 }] });
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// Resolves once every file the game wrote is in IndexedDB.
export async function waitForSynced(page, timeout = 15000) {
  await page.waitForFunction(() => Module.woofdenStorage && Module.woofdenStorage.settled(), null, { timeout });
}

export const playerFile = "/home/web_user/.local/share/woofden/Woofden_UserDB.json";

// A file as IndexedDB holds it (what a reload would load), as text; null when absent.
export function storedFile(page, file) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open("/home/web_user");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) return resolve(null);
      const read = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA").get(file);
      read.onerror = () => reject(read.error);
      read.onsuccess = () => {
        db.close();
        resolve(read.result && read.result.contents ? new TextDecoder().decode(read.result.contents) : null);
      };
    };
  }), file);
}

// The pixels of a page screenshot (8-bit RGB or RGBA PNG, as Chromium writes
// them): { width, height, rgb(x, y) } with y from the top.
export function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString("ascii", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6))
        throw new Error("the screenshot is not an 8-bit, non-interlaced RGB or RGBA PNG");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const guess = left + up - corner;
      const paeth = Math.abs(guess - left) <= Math.abs(guess - up) && Math.abs(guess - left) <= Math.abs(guess - corner)
        ? left : Math.abs(guess - up) <= Math.abs(guess - corner) ? up : corner;
      const add = [0, left, up, (left + up) >> 1, paeth][filter];
      pixels[y * stride + x] = (line[x] + add) & 0xff;
    }
  }
  return { width, height, rgb: (x, y) => [0, 1, 2].map((c) => pixels[y * stride + x * channels + c]) };
}
