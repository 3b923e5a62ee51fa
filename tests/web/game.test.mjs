// The browser build played in headless Chromium: a new player's first
// minutes by touch and mouse, the record kept across reloads (also reloads in
// the middle of saves), storage the browser refuses, a hidden tab, the web
// facility through fetch, and what the home looks like.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import {
  clickButton, clickUntil, decodePng, launchBrowser, repository, openGame, playerFile, query, startServer, storedFile, swipe, tapUntil,
  toPage, viewport, waitForScene, waitForStart, waitForState, waitForSynced,
} from "./harness.mjs";

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

const newContext = () => browser.newContext({ viewport, hasTouch: true });

// A whole player record with the fields the game keeps; what it says about the player.
function wholeRecord(text, where) {
  assert.ok(text && text.length > 0, `${where} is empty`);
  let record;
  assert.doesNotThrow(() => { record = JSON.parse(text); }, `${where} is not whole JSON: ${text.slice(0, 80)}`);
  for (const field of ["UUID", "coins", "bucks", "selectedPets", "unlockedPetIDs", "activityProgress"])
    assert.ok(field in record, `${where} has no ${field}`);
  return { id: record.UUID, pet: record.selectedPets[0], coins: record.coins, bucks: record.bucks };
}

// From the first page to the home with the second breed, by swipe and tap.
async function choosePuppyByTouch(page) {
  const first = await waitForScene(page, "PuppySelectionScene");
  const centre = toPage(960, 600);
  // The scene's veil may still be lifting: a player swipes again.
  let swiped = null;
  for (let tries = 0; tries < 5 && !swiped; tries++) {
    await swipe(page, { x: centre.x + 250, y: centre.y }, { x: centre.x - 250, y: centre.y });
    swiped = await waitForState(page, (s) => s.focused !== first.focused, "the carousel to move on a swipe", 1500)
      .catch(() => null);
  }
  assert.ok(swiped, "five swipes never moved the carousel");
  await page.waitForTimeout(600);
  const card = (await query(page, "buttons")).buttons.find((b) => b.name.startsWith("SelectPuppy") &&
                                                               Math.abs(b.x - 960) < 100);
  assert.ok(card, "no card in the middle after the swipe");
  const at = toPage(card.x, card.y);
  for (let tries = 0; tries < 10 && (await query(page, "state")).selectedPuppy !== swiped.focused; tries++) {
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForTimeout(300);
  }
  await waitForState(page, (s) => s.selectedPuppy === swiped.focused, `${swiped.focused} to be chosen`, 5000);
  await tapUntil(page, "Continue", (s) => s.scene !== "PuppySelectionScene", "the way to the home");
  await waitForState(page, (s) => s.scene === "MainScene" && s.puppy !== null, "the home with its puppy");
  // A newcomer is met by the tutorial; these tests play the home without it.
  await clickUntil(page, "Skip", (s) => s.tutorial && !s.tutorial.on, "the tutorial to be skipped");
  return swiped.focused;
}

describe("a new player in the browser", () => {
  test("chooses a puppy by touch, cares for it with the mouse, and finds it all again after a reload", { timeout: 120000 }, async () => {
    const context = await newContext();
    const page = await openGame(context, server.url);
    const breed = await choosePuppyByTouch(page);

    const caring = await clickUntil(page, "Sleep", (s) => s.activity === "Sleep", "the sleep activity to open");
    assert.equal(caring.puppy.breed, breed);
    await waitForSynced(page);
    const before = wholeRecord(JSON.stringify(await query(page, "record")), "the live record");
    assert.equal(before.pet, breed);
    assert.deepEqual(wholeRecord(await storedFile(page, playerFile), "the stored player file"), before);

    await page.reload();
    await waitForStart(page);
    const back = await waitForState(page, (s) => s.scene === "MainScene" && s.puppy !== null, "the home after a reload");
    assert.equal(back.puppy.breed, breed);
    assert.equal(back.coins, before.coins);
    assert.deepEqual(wholeRecord(JSON.stringify(await query(page, "record")), "the reloaded record"), before);
    assert.deepEqual(page.log.filter((line) => /page error|The game stopped/.test(line)), []);
    await context.close();
  });

  test("keeps a whole record through 50 reloads in the middle of saves", { timeout: 600000 }, async () => {
    const context = await newContext();
    const page = await openGame(context, server.url);
    await choosePuppyByTouch(page);
    await waitForSynced(page);
    const kept = wholeRecord(await storedFile(page, playerFile), "the first stored record");
    // Reproducible moments: a small generator of our own, seeded.
    let seed = 19;
    const nextMs = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) % 400);
    for (let round = 0; round < 50; round++) {
      // Saves one after another, each with its sync, until the page goes.
      await page.evaluate(() => { setInterval(() => Module._woofden_leaving(), 1); });
      await page.waitForTimeout(nextMs());
      await page.reload({ waitUntil: "commit" });
      const text = await storedFile(page, playerFile);
      assert.deepEqual(wholeRecord(text, `the stored player file after reload ${round + 1}`), kept);
      const backup = await storedFile(page, playerFile + ".bak");
      if (backup !== null) assert.deepEqual(wholeRecord(backup, `the backup after reload ${round + 1}`), kept);
      await waitForStart(page);
      if (round % 10 === 9) {
        const state = await waitForState(page, (s) => s.scene === "MainScene" && s.puppy !== null, "the home");
        assert.equal(state.puppy.breed, kept.pet);
      }
    }
    await context.close();
  });
});

describe("storage in the browser", () => {
  test("a browser that refuses storage gets the game's message and plays on from memory", { timeout: 120000 }, async () => {
    const context = await newContext();
    await context.addInitScript(() => {
      Object.defineProperty(window, "indexedDB", { get() { throw new DOMException("refused for the test", "SecurityError"); } });
    });
    const page = await openGame(context, server.url);
    const told = await waitForState(page, (s) => s.alert !== null && s.alert.title === "Saving", "the storage message");
    assert.match(told.alert.body, /does not let the game keep its files/);
    await clickUntil(page, "OK", (s) => s.alert === null, "the message to close");
    await choosePuppyByTouch(page);
    assert.ok(page.log.some((line) => line.includes("Storage: ")), "the refusal is in the log");
    await context.close();
  });

  test("a hidden tab pauses the game and saves what it has", { timeout: 120000 }, async () => {
    const context = await newContext();
    const page = await openGame(context, server.url);
    await choosePuppyByTouch(page);
    await waitForSynced(page);
    const syncs = await page.evaluate(() => Module.woofdenStorage.syncs);
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await waitForSynced(page);
    assert.ok(await page.evaluate(() => Module.woofdenStorage.syncs) > syncs, "hiding the tab synced the files");
    const frame = (await query(page, "state")).frame;
    await page.waitForTimeout(500);
    assert.equal((await query(page, "state")).frame, frame, "the game went on while hidden");
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => false });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "visible" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await waitForState(page, (s) => s.frame > frame, "the game to go on once shown", 5000);
    await context.close();
  });
});

describe("the web facility in the browser", () => {
  const catalogHost = "http://catalog.test";
  const packed = (name) => readFileSync(path.join(repository, "assets", "Resources", "Data", name), "utf8");
  // Each case: what the host answers for the level catalog (the other catalogs are the packed ones).
  const cases = [
    { name: "a catalog host that answers", levels: () => packed("Woofden_LevelDB.json"), failure: null },
    { name: "an answer over the size cap", levels: () => " ".repeat(2 * 1048576), failure: /response larger than 1048576 bytes/ },
    { name: "a host that answers 503", levels: null, failure: /HTTP 503/ },
  ];
  for (const { name, levels, failure } of cases) {
    test(`${name}: fetched under the desktop's rules, the packed copy when it fails`, { timeout: 120000 }, async () => {
      const context = await newContext();
      const asked = [];
      await context.route(`${catalogHost}/**`, (route) => {
        const file = new URL(route.request().url()).pathname.split("/").pop();
        asked.push(file);
        const cors = { "Access-Control-Allow-Origin": "*" };
        if (file === "Woofden_LevelDB.json") {
          if (levels === null) return route.fulfill({ status: 503, body: "", headers: cors });
          return route.fulfill({ status: 200, body: levels(), headers: cors });
        }
        // The host's store catalog is the packed one under the host's name.
        const served = file === "Woofden_StoreDB.json" ? "Woofden_StoreDBAWS.json" : file;
        try {
          route.fulfill({ status: 200, body: packed(served), headers: cors });
        } catch {
          route.fulfill({ status: 404, body: "", headers: cors });
        }
      });
      const page = await openGame(context, server.url, `seed=1&catalog-url=${encodeURIComponent(catalogHost + "/")}`);
      await choosePuppyByTouch(page);
      await waitForState(page, () => asked.includes("Woofden_LevelDB.json"), "the game to ask for the level catalog", 10000);
      const state = await waitForState(page, (s) => s.level === 1, "the home's level from a catalog", 10000);
      assert.equal(state.level, 1);
      await page.waitForTimeout(300);
      const failures = page.log.filter((line) => /Web GET http:\/\/catalog\.test\/\S+ failed/.test(line));
      if (failure === null) {
        assert.deepEqual(failures, []);
      } else {
        assert.ok(failures.some((line) => failure.test(line)), failures.join("\n") || "no failure was logged");
        assert.ok(page.log.some((line) => /packed/.test(line)), "the packed catalog did not step in");
      }
      await context.close();
    });
  }
});

describe("the home in the browser", () => {
  test("shows the rooms and the puppy", { timeout: 120000 }, async () => {
    const context = await newContext();
    const page = await openGame(context, server.url);
    await choosePuppyByTouch(page);
    // Once the home takes a tap, its loading panel is gone; then the puppy walks to its bed.
    await clickUntil(page, "Sleep", (s) => s.activity === "Sleep", "the sleep activity to open");
    await waitForState(page, (s) => s.alert !== null, "the first sleep's alert", 5000);
    await clickUntil(page, "OK", (s) => s.alert === null, "the alert to close");
    await waitForState(page, (s) => s.puppy && !s.puppy.walking, "the puppy to reach its bed", 15000);
    await page.waitForTimeout(1500);
    const puppy = await query(page, "puppy");
    assert.ok(puppy, "the home has no puppy on screen");
    const shot = await page.screenshot({ path: process.env.WOOFDEN_WEB_SHOT || "/tmp/woofden-web-home.png" });
    const image = decodePng(shot);
    // The puppy's place is in drawable pixels from the bottom; the screenshot is in page pixels from the top.
    const scale = image.width / (await page.evaluate(() => Module.canvas.width));
    const px = Math.round(puppy[0] * scale), py = Math.round(image.height - puppy[1] * scale);
    const mean = (x0, y0, size) => {
      const sum = [0, 0, 0];
      let n = 0;
      for (let y = Math.max(0, y0 - size); y < Math.min(image.height, y0 + size); y++)
        for (let x = Math.max(0, x0 - size); x < Math.min(image.width, x0 + size); x++, n++)
          image.rgb(x, y).forEach((v, c) => { sum[c] += v; });
      return sum.map((v) => v / Math.max(1, n));
    };
    const colours = new Map();
    let samples = 0;
    for (let y = 0; y < image.height; y += 3)
      for (let x = 0; x < image.width; x += 3, samples++) {
        const [r, g, b] = image.rgb(x, y);
        const key = (r >> 4) * 256 + (g >> 4) * 16 + (b >> 4);
        colours.set(key, (colours.get(key) || 0) + 1);
      }
    const picture = {
      distinct: colours.size,
      largestShare: Math.max(...colours.values()) / samples,
      top: mean(Math.round(image.width / 2), Math.round(image.height * 0.2), 40),
      bottom: mean(Math.round(image.width / 2), Math.round(image.height * 0.85), 40),
      puppy: mean(px, py, 12),
      beside: mean(Math.round(px - image.width * 0.2), py, 12),
    };
    const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
    assert.ok(picture.distinct > 60, `only ${picture.distinct} colours: the home is not drawn`);
    assert.ok(picture.largestShare < 0.6, `one colour covers ${Math.round(picture.largestShare * 100)}% of the frame`);
    assert.ok(distance(picture.top, picture.bottom) > 20, "the wall and the floor look the same");
    assert.ok(distance(picture.puppy, picture.beside) > 20, "nothing stands where the puppy is");
    await context.close();
  });
});
