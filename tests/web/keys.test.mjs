// The browser build played from the keyboard alone, as on the desktop: the
// puppy chosen and the tutorial skipped with the arrows, Tab and Enter, an
// alert answered with Tab, Shift+Tab and Enter, the gestures' keys at home,
// the back key's quit question, a held key let go when the page loses the
// keyboard, and the AR view's camera turned and walked by the keys.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import {
  decodePng, launchBrowser, openGame, playerFile, query, startServer, viewport, waitForScene, waitForStart, waitForState,
  waitForSynced,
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

const newContext = () => browser.newContext({ viewport });

// Waits for the frames that take a key just pressed (its press, then its release, a frame each), so that what
// the game shows next is what the press did, even when the page draws slowly.
async function settle(page) {
  const { frame } = await query(page, "state");
  await waitForState(page, (s) => s.frame >= frame + 3, "the game to take the key", 5000);
}

// Presses Tab until the focus ring is on `name`; a press that lands while a scene is still coming in is tried again.
async function tabTo(page, name, presses = 60) {
  let state = await query(page, "state");
  for (let k = 0; k < presses && state.focus !== name; k++) {
    await page.keyboard.press("Tab");
    await settle(page);
    await page.waitForTimeout(50);
    state = await query(page, "state");
  }
  assert.equal(state.focus, name, `${presses} presses of Tab never reached ${name}`);
  return state;
}

// Presses `key` until the game shows `test` holds.
async function pressUntil(page, key, test, what, tries = 10) {
  for (let k = 0; k < tries; k++) {
    await page.keyboard.press(key);
    await settle(page);
    const shown = await waitForState(page, test, what, 1000).catch(() => null);
    if (shown) return shown;
  }
  throw new Error(`${tries} presses of ${key} never led to ${what}`);
}

// A new player from the first page to the home without the mouse: the carousel by the arrows, the card, the way on
// and the tutorial's Skip by Tab and Enter.
async function homeByKeyboard(page) {
  await waitForScene(page, "PuppySelectionScene");
  const first = (await waitForState(page, (s) => s.focused, "the carousel's first puppy")).focused;
  await pressUntil(page, "ArrowRight", (s) => s.focused && s.focused !== first, "the carousel to move on");
  await pressUntil(page, "ArrowLeft", (s) => s.focused === first, "the carousel to come back");
  await tabTo(page, "SelectPuppy0");
  await page.keyboard.press("Enter");
  await waitForState(page, (s) => s.selectedPuppy === first, `${first} to be chosen`, 5000);
  await tabTo(page, "Proceed");
  await page.keyboard.press("Enter");
  await waitForState(page, (s) => s.scene === "MainScene" && s.puppy !== null && s.tutorial && s.tutorial.on,
                     "the home with its puppy and the tutorial");
  await tabTo(page, "ButtonSkip");
  await page.keyboard.press("Enter");
  await waitForState(page, (s) => !s.tutorial.on, "the tutorial to be skipped", 5000);
  return first;
}

// The keys the page let the browser act on, recorded from here on by a listener behind the game's own.
async function recordBrowserDefaults(page) {
  await page.evaluate(() => {
    window.keysLeftToTheBrowser = [];
    window.addEventListener("keydown", (event) => {
      if (!event.defaultPrevented) window.keysLeftToTheBrowser.push(event.code);
    });
  });
}

describe("a keyboard player in the browser", () => {
  test("chooses a puppy, skips the tutorial, answers an alert with Tab, Shift+Tab and Enter, and takes the puppy out of bed with T", { timeout: 120000 }, async () => {
    const context = await newContext();
    const page = await openGame(context, server.url);
    await recordBrowserDefaults(page);
    await homeByKeyboard(page);

    await tabTo(page, "Sleep");
    await page.keyboard.press("Enter");
    const alert = await waitForState(page, (s) => s.alert !== null, "the first sleep's alert", 10000);
    assert.equal(alert.activity, "Sleep");
    assert.equal(alert.alert.title, "A Long Process");
    await waitForState(page, (s) => s.focus === "CloseButton", "the alert to take the focus", 3000);
    await page.keyboard.press("Tab");
    await waitForState(page, (s) => s.focus === "OkButton", "Tab to step to OK", 3000);
    // Shift goes down and up with Tab between two frames; it still counts.
    await page.keyboard.press("Shift+Tab");
    await waitForState(page, (s) => s.focus === "CloseButton", "Shift+Tab to step back", 3000);
    await page.keyboard.press("Tab");
    await waitForState(page, (s) => s.focus === "OkButton", "Tab to step to OK again", 3000);
    await page.keyboard.press("Enter");
    await waitForState(page, (s) => s.alert === null && s.focus === "Sleep", "OK to close it and the focus to go back", 5000);

    await waitForState(page, (s) => s.puppy.idleActivity, "the puppy to lie in its bed", 15000);
    await page.keyboard.press("t");
    await waitForState(page, (s) => !s.puppy.idleActivity, "T to take the puppy out of its bed", 5000);

    const left = await page.evaluate(() => window.keysLeftToTheBrowser);
    assert.deepEqual(left.filter((code) => ["Tab", "Enter", "ShiftLeft", "ArrowLeft", "ArrowRight", "KeyT"].includes(code)), [],
                     "a key of the game also moved the page's focus or scrolled it");
    assert.deepEqual(await page.evaluate(() => [document.activeElement === document.body, window.scrollX, window.scrollY]),
                     [true, 0, 0], "Tab moved the page's own focus, or a key scrolled it");
    assert.deepEqual(page.log.filter((line) => /page error|The game stopped/.test(line)), []);
    await context.close();
  });

  test("the back key twice asks to quit, held down it counts once, and No plays on", { timeout: 120000 }, async () => {
    const context = await newContext();
    const page = await openGame(context, server.url);
    await homeByKeyboard(page);
    await page.waitForTimeout(500);

    // Held: the browser repeats the key, and the game hears one press, which only arms the question.
    await page.keyboard.down("Escape");
    await page.keyboard.down("Escape");
    await page.keyboard.down("Escape");
    await page.keyboard.up("Escape");
    await page.waitForTimeout(1500);
    assert.equal((await query(page, "state")).alert, null, "a held back key asked at once");

    await page.keyboard.press("Escape");
    const asked = await waitForState(page, (s) => s.alert !== null, "the quit question", 5000);
    assert.equal(asked.alert.title, "Quit Application");
    await tabTo(page, "NoButton", 10);
    await page.keyboard.press("Enter");
    const playing = await waitForState(page, (s) => s.alert === null, "No to close the question", 5000);
    assert.equal(playing.scene, "MainScene");
    await waitForState(page, (s) => s.frame > playing.frame + 10, "the game to play on", 5000);
    assert.equal(await page.evaluate(() => document.getElementById("status").textContent), "", "the game stopped");
    await context.close();
  });

  test("F serves and feeds, Space held charges a throw and its release throws, and a page that loses the keyboard lets go", { timeout: 150000 }, async () => {
    const context = await newContext();
    const page = await openGame(context, server.url);
    await homeByKeyboard(page);
    await waitForSynced(page);
    // A returning player with a fed puppy and bones in the cupboard: the stored record is changed with the game
    // stopped, so that nothing of this run writes over it, and read in again by a reload.
    await page.evaluate(async (file) => {
      Module.pauseMainLoop();
      Module._woofden_leaving = () => {};
      const record = JSON.parse(FS.readFile(file, { encoding: "utf8" }));
      const food = record.activityProgress.find((activity) => activity.id === "Food");
      if (!food) throw new Error("the record has no food bar");
      food.lastProgressFillAmount = 0.9;
      record.foodInventoryList = [{ id: "Beef Bone", iconURL: "", icon: null, count: 3, layoutIndex: 0, xp: 10,
                                    progressFillAmount: 0.1 }];
      FS.writeFile(file, JSON.stringify(record));
      await new Promise((resolve, reject) => FS.syncfs(false, (error) => (error ? reject(error) : resolve())));
    }, playerFile);
    await page.reload();
    await waitForStart(page);
    await waitForState(page, (s) => s.scene === "MainScene" && s.puppy !== null && s.inventory["Beef Bone"] === 3,
                       "the home with the bones");

    await tabTo(page, "Food");
    await page.keyboard.press("Enter");
    await waitForState(page, (s) => s.activity === "Food" && !s.puppy.walking, "the puppy at the table", 15000);
    const served = await pressUntil(page, "f", (s) => s.table.length === 1, "F to serve the first food");
    // The bone lands on the table before the puppy can take it.
    await page.waitForTimeout(1500);
    await page.keyboard.press("f");
    const fed = await waitForState(page, (s) => s.table.length === 0 && s.experience > served.experience,
                                   "F to feed the served food", 10000);
    assert.equal(fed.inventory["Beef Bone"], 2);

    await tabTo(page, "Play");
    await page.keyboard.press("Enter");
    const ready = (s) => s.activity === "Play" && s.play.canPlay && !s.play.catching && !s.play.following && !s.puppy.walking;
    await waitForState(page, ready, "the playground, the toy in the puppy's reach", 20000);
    await page.waitForTimeout(1000);
    const resting = (await query(page, "state")).play.toyPosition;
    await page.keyboard.down(" ");
    await waitForState(page, (s) => s.play.charging, "Space to charge a throw", 3000);
    await page.waitForTimeout(500);
    assert.ok((await query(page, "state")).play.charging, "the throw stopped charging while Space was held");
    await page.keyboard.up(" ");
    const thrown = await waitForState(page, (s) => !s.play.charging, "letting go of Space to throw", 3000);
    await waitForState(page, (s) => JSON.stringify(s.play.toyPosition) !== JSON.stringify(resting), "the toy to fly", 3000);
    assert.ok(thrown.play.catching || thrown.play.following || thrown.puppy.anim !== "Idle", "nothing chased the toy");

    await waitForState(page, ready, "the toy to be brought back", 30000);
    await page.waitForTimeout(1000);
    await page.keyboard.down(" ");
    await waitForState(page, (s) => s.play.charging, "Space to charge again", 3000);
    // The player turns to another window with Space still down: its release never reaches the page.
    await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
    await waitForState(page, (s) => !s.play.charging, "the page losing the keyboard to let go of Space", 3000);
    await page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
    await page.keyboard.up(" ");
    assert.deepEqual(page.log.filter((line) => /page error|The game stopped/.test(line)), []);
    await context.close();
  });

  test("in the AR view the arrows turn the camera and W walks it, and the focus stays where it was", { timeout: 120000 }, async () => {
    const context = await newContext();
    const page = await openGame(context, server.url, "seed=1&ar=ready");
    await homeByKeyboard(page);
    await tabTo(page, "ARButton");
    await page.keyboard.press("Enter");
    await waitForState(page, (s) => s.scene === "ARScene" && s.ar && s.ar.state === "warned", "the AR view's safety notice", 20000);
    await tabTo(page, "OkButton", 10);
    await page.keyboard.press("Enter");
    await waitForState(page, (s) => s.ar.state === "running", "the AR view to run", 20000);
    // The planes are found in the first seconds; after that only the keys change the view.
    await waitForState(page, (s) => s.ar.planes.length === 2, "both planes to be found", 20000);
    await page.waitForTimeout(1500);

    // How far apart two views are: the mean difference of their pixels, 0 to 255.
    const view = async () => decodePng(await page.screenshot());
    const apart = (a, b) => {
      let sum = 0, n = 0;
      for (let y = 0; y < a.height; y += 4)
        for (let x = 0; x < a.width; x += 4, n++) {
          const p = a.rgb(x, y), q = b.rgb(x, y);
          sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
        }
      return sum / (3 * n);
    };
    const still = await view();
    await page.waitForTimeout(500);
    const stillAgain = await view();
    const focus = (await query(page, "state")).focus;
    await page.keyboard.down("ArrowLeft");
    await page.waitForTimeout(1500);
    await page.keyboard.up("ArrowLeft");
    await page.waitForTimeout(300);
    const turned = await view();
    await page.keyboard.down("w");
    await page.waitForTimeout(1500);
    await page.keyboard.up("w");
    await page.waitForTimeout(300);
    const walked = await view();
    const steady = apart(still, stillAgain);
    assert.ok(apart(still, turned) > steady + 10, `the left arrow did not turn the view (${apart(still, turned)} against ${steady})`);
    assert.ok(apart(turned, walked) > steady + 10, `W did not walk the camera (${apart(turned, walked)} against ${steady})`);
    assert.equal((await query(page, "state")).focus, focus, "the arrows moved the focus ring instead of only the camera");
    await context.close();
  });
});
