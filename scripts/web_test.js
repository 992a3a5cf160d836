// The web build in a real browser: serves build-web/ on a free local port, drives headless
// Chromium through its DevTools protocol (over a pipe), emulates a phone (412x915 CSS pixels,
// touch, 2.625 device pixels a pixel) and checks that the game draws, hears taps, plays a run,
// keeps its save over a reload and over a killed browser, lets one tab save, ends on Back on
// the title, tells only a real failure to save, cancels no touch it may not, starts offline
// from its service worker and takes up a new build, and logs no errors; measures steps a second
// (also with the CPU slowed 4x on a day-5 field and a boss day), traces the start with the CPU
// slowed 4x for its longest task, runs Lighthouse when
// QV_LIGHTHOUSE names a folder it was installed in, times the benchmarks' stress field in the
// web build (under node) beside the desktop build, and prints the figures beside their budgets.
// Timings never fail the test; the checks do.
// Usage: node scripts/web_test.js [DIR [NATIVE_STRESS WEB_STRESS_JS]]
"use strict";
const http = require("http");
const fs = require("fs");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const { spawn, execFileSync } = require("child_process");

const dir = path.resolve(process.argv[2] || "build-web");
const shotPath = process.env.QV_WEB_SHOT || "";
const nativeStress = process.argv[3] || "build/stress_steps";
const webStress = process.argv[4] || "build-emcc/stress_steps.js";
const phone = { width: 412, height: 915, deviceScaleFactor: Number(process.env.QV_DPR || 2.625), mobile: true };
const budgets = { firstFrameMs: 1500, stepsPerSecond: 55, bytes: 3 * 1024 * 1024 };

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json", ".png": "image/png" };
// Serves DIR; `offline` drops every request as a phone without a network would, `changed`
// serves other bytes for a file (a new build), `slow` holds a file's answer back so many ms.
const site = { offline: false, changed: {}, slow: {} };
function serve() {
  const server = http.createServer((req, res) => {
    if (site.offline) { req.socket.destroy(); return; }
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(dir, path.basename(name));
    if (!types[path.extname(file)] || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    setTimeout(() => {
      res.writeHead(200, { "Content-Type": types[path.extname(file)], "Cache-Control": "no-store" });
      const other = site.changed[path.basename(file)];
      if (other !== undefined) res.end(other); else fs.createReadStream(file).pipe(res);
    }, site.slow[path.basename(file)] || 0);
  });
  return new Promise((ok) => server.listen(0, "127.0.0.1", () => ok(server)));
}

// The network here may be closed: Chromium is kept from calling home. As root it cannot sandbox.
const chromiumArgs = (profile) => ["--headless=new", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
  "--user-data-dir=" + profile, "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"].concat(process.geteuid && process.geteuid() === 0 ? ["--no-sandbox"] : []);
function launch(keepProfile, ownGroup) {
  const profile = keepProfile || fs.mkdtempSync(path.join(os.tmpdir(), "qv-chromium-"));
  const args = [...chromiumArgs(profile), "--remote-debugging-pipe",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--autoplay-policy=user-gesture-required", "about:blank"];
  // A browser of its own process group can be killed whole, helpers and all, as a phone kills it.
  const proc = spawn(process.env.CHROMIUM || "chromium", args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"], detached: !!ownGroup });
  proc.stderr.on("data", () => {});
  let next = 1, buffer = "";
  const waiting = new Map(), listeners = [];
  proc.stdio[4].on("data", (chunk) => {
    buffer += chunk.toString();
    let end;
    while ((end = buffer.indexOf("\0")) >= 0) {
      const msg = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (msg.id && waiting.has(msg.id)) {
        const { ok, fail } = waiting.get(msg.id);
        waiting.delete(msg.id);
        msg.error ? fail(new Error(msg.error.message)) : ok(msg.result);
      } else if (msg.method) listeners.forEach((l) => l(msg));
    }
  });
  const send = (method, params = {}, sessionId) => new Promise((ok, fail) => {
    const id = next++;
    waiting.set(id, { ok, fail });
    proc.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
  });
  const close = (signal) => new Promise((ok) => {
    proc.on("exit", () => {
      if (!keepProfile) try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch (e) { /* a helper still closing */ }
      ok();
    });
    if (ownGroup && signal === "SIGKILL") process.kill(-proc.pid, signal); else proc.kill(signal);
  });
  return { send, on: (l) => listeners.push(l), close, pid: proc.pid };
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// A PNG from the browser (8-bit RGB or RGBA, not interlaced) as RGBA pixels.
function decodePng(buf) {
  let at = 8, w = 0, h = 0, channels = 4;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at), type = buf.toString("ascii", at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (type === "IHDR") { w = data.readUInt32BE(0); h = data.readUInt32BE(4); channels = data[9] === 2 ? 3 : 4; }
    if (type === "IDAT") idat.push(data);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat)), stride = w * channels;
  const out = Buffer.alloc(w * h * 4), prev = Buffer.alloc(stride), cur = Buffer.alloc(stride);
  for (let y = 0; y < h; ++y) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? cur[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const pred = f === 1 ? a : f === 2 ? b : f === 3 ? (a + b) >> 1 : f === 4 ? (pa <= pb && pa <= pc ? a : pb <= pc ? b : c) : 0;
      cur[i] = (line[i] + pred) & 255;
    }
    for (let x = 0; x < w; ++x)
      for (let k = 0; k < 4; ++k) out[(y * w + x) * 4 + k] = k < channels ? cur[x * channels + k] : 255;
    cur.copy(prev);
  }
  return { w, h, px: out };
}

function colours(img) {
  const seen = new Set();
  for (let i = 0; i < img.px.length; i += 4) seen.add(img.px.readUInt32BE(i));
  return seen.size;
}

function changedShare(a, b) {
  let n = 0;
  for (let i = 0; i < a.px.length; i += 4) if (a.px.readUInt32BE(i) !== b.px.readUInt32BE(i)) ++n;
  return n / (a.px.length / 4);
}

// A tab of the browser, driven through its own session: its console's errors and lines, and
// the few things the checks do with it. `inject` runs in each new document before the page's
// own scripts.
async function attach(cdp, targetId, inject) {
  const { sessionId } = await cdp.send("Target.attachToTarget", { targetId, flatten: true });
  const send = (m, p) => cdp.send(m, p, sessionId);
  const errors = [], logs = [];
  cdp.on((msg) => {
    if (msg.sessionId !== sessionId) return;
    if (msg.method === "Runtime.consoleAPICalled") {
      const text = msg.params.args.map((a) => a.value !== undefined ? a.value : a.description).join(" ");
      if (msg.params.type === "error" || msg.params.type === "assert") errors.push(text);
      logs.push(text);
    }
    if (msg.method === "Runtime.exceptionThrown") errors.push(msg.params.exceptionDetails.exception ? msg.params.exceptionDetails.exception.description : msg.params.exceptionDetails.text);
    if (msg.method === "Log.entryAdded" && msg.params.entry.level === "error") errors.push(msg.params.entry.text);
  });
  for (const m of ["Runtime.enable", "Log.enable", "Page.enable"]) await send(m);
  await send("Emulation.setDeviceMetricsOverride", phone);
  await send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  if (inject) await send("Page.addScriptToEvaluateOnNewDocument", { source: inject });
  const evaluate = async (expr) => (await send("Runtime.evaluate", { expression: expr, returnByValue: true, awaitPromise: true })).result.value;
  const waitFor = async (expr, ms) => {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) {
      try { if (await evaluate(expr)) return true; } catch (e) { /* the page is between documents */ }
    }
    return false;
  };
  const shot = async () => decodePng(Buffer.from((await send("Page.captureScreenshot", { format: "png" })).data, "base64"));
  const canvasPoint = async (cx, cy) => evaluate(`(() => { const r = document.getElementById("canvas").getBoundingClientRect();
      return {x: r.left + ${cx} * r.width / 480, y: r.top + ${cy} * r.height / 800}; })()`);
  const touch = (type, x, y) => send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
  const tap = async (cx, cy) => {
    const p = await canvasPoint(cx, cy);
    await touch("touchStart", p.x, p.y);
    await sleep(60);
    await touch("touchEnd");
  };
  // Opens the page and waits for its first drawn frame.
  const open = async (url) => {
    await send("Page.navigate", { url });
    return waitFor("window.Module && Module.qvStats && Module.qvStats.frames > 0", 20000);
  };
  return { send, evaluate, waitFor, shot, canvasPoint, touch, tap, open, errors, logs };
}

async function main() {
  const failures = [], figures = [];
  const check = (ok, what) => { console.log((ok ? "ok    " : "FAIL  ") + what); if (!ok) failures.push(what); };
  const bytes = ["index.js", "index.wasm"].reduce((n, f) => n + fs.statSync(path.join(dir, f)).size, 0);

  const server = await serve();
  const base = "http://127.0.0.1:" + server.address().port + "/index.html";
  const cdp = launch();
  let errors = [], logs = [];
  try {
    const { targetInfos } = await cdp.send("Target.getTargets");
    // Each touchmove the page cancels, and whether the browser let it: a swipe's moves may come
    // as events that cannot be cancelled, and a cancel then logs an error.
    const watchMoves = `window.qvMoveCancels = 0; (function () { const pd = Event.prototype.preventDefault;
        Event.prototype.preventDefault = function () { if (this.type === "touchmove") ++window.qvMoveCancels; return pd.call(this); }; })();
      window.qvPersistAsked = 0; if (navigator.storage && navigator.storage.persist) { const ask = navigator.storage.persist.bind(navigator.storage);
        navigator.storage.persist = function () { ++window.qvPersistAsked; return ask(); }; }
      window.qvWakeHeld = 0; Object.defineProperty(Navigator.prototype, "wakeLock", { configurable: true, get: () => ({
        request: () => { const lock = new EventTarget(); lock.released = false; ++window.qvWakeHeld;
          lock.release = () => { if (!lock.released) { lock.released = true; --window.qvWakeHeld; lock.dispatchEvent(new Event("release")); } return Promise.resolve(); };
          return Promise.resolve(lock); } }) });`;
    const tab = await attach(cdp, targetInfos.find((t) => t.type === "page").targetId, watchMoves);
    ({ errors, logs } = tab);
    const { send, evaluate, waitFor, shot, tap } = tab;

    // 1. The first screen draws, soon and in many colours, on a crisp letterboxed canvas.
    await send("Page.navigate", { url: base });
    const drew = await waitFor("window.Module && Module.qvStats && Module.qvStats.frames > 0", 15000);
    check(drew, "the first screen draws");
    const firstFrame = await evaluate("Module.qvStats ? Module.qvStats.firstFrame : 1e9");
    figures.push(["first frame after page load", firstFrame.toFixed(0) + " ms", "< " + budgets.firstFrameMs + " ms" + (firstFrame < budgets.firstFrameMs ? "" : "  OVER")]);
    await sleep(500);
    const title = await shot();
    check(colours(title) >= 64, "the first screen has many colours (" + colours(title) + ")");
    const box = await evaluate(`(() => { const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
        return {w: r.width, h: r.height, bw: c.width, bh: c.height, dpr: devicePixelRatio,
                sx: document.scrollingElement.scrollHeight > innerHeight}; })()`);
    check(Math.abs(box.w / box.h - 0.6) < 0.01 && box.w <= phone.width + 0.5 && box.h <= phone.height + 0.5,
          "the canvas keeps 480:800 inside the screen (" + box.w.toFixed(1) + "x" + box.h.toFixed(1) + ")");
    check(Math.abs(box.bw - box.w * box.dpr) < 1.5, "the canvas has a device pixel for each screen pixel (" + box.bw + "x" + box.bh + ")");
    check(box.bw <= phone.width * box.dpr && box.bh <= phone.height * box.dpr,
          "the canvas is no wider than the screen in device pixels (" + box.bw + " of " + phone.width * box.dpr + ")");
    check(!box.sx, "the page does not scroll");

    // 2. Taps reach the game: the privacy form a first start shows over the title closes on
    //    "Accept", the title leads on to the story, taps through the story start a run (which
    //    saves at once), and the Attack tab opens its upgrades.
    let screen = title;
    for (const end = Date.now() + 8000; Date.now() < end; await sleep(250)) {
      const now = await shot();
      const shown = changedShare(screen, now) >= 0.2;
      screen = now;
      if (!shown) continue;
      await sleep(1000);  // it fades in before it takes taps
      const open = await shot();
      await tap(144, 522);
      await sleep(700);
      screen = await shot();
      check(changedShare(open, screen) > 0.2, "a tap on Accept closes the privacy form");
      break;
    }
    await tap(240, 400);
    await sleep(1000);
    const story = await shot();
    check(changedShare(screen, story) > 0.2, "a tap on the title leads on to the story (" + (100 * changedShare(screen, story)).toFixed(0) + "% changed)");
    const saved = "!!localStorage.getItem('quillvale/savegame.ini')";
    let running = false;
    for (const end = Date.now() + 60000; !running && Date.now() < end;) {
      await tap(240, 620);
      await sleep(1200);
      running = await evaluate(saved);
    }
    check(running, "taps through the story start a run");
    await sleep(1000);
    const form = await shot();
    const sound = await evaluate("(() => { const A = Module.qvAudio; return A && A.ctx ? A.ctx.state + ' ' + A.groups.length + ' ' + A.master.gain.value + ' ' + (A.limiter && A.limiter.curve ? A.limiter.curve.length : 0) : 'none'; })()");
    check(sound === "running 2 0.5 2049", "sound starts with the first touch, in two gain groups summed at half level into the soft limit (" + sound + ")");
    // A swipe over the field in full screen (the first tap asked for it): the page cancels no
    // move, so none can be refused with an error.
    const fullscreen = await evaluate("!!document.fullscreenElement");
    const from = await tab.canvasPoint(240, 300);
    await tab.touch("touchStart", from.x, from.y);
    for (let i = 1; i <= 8; ++i) { await tab.touch("touchMove", from.x + 10 * i, from.y + 20 * i); await sleep(16); }
    await tab.touch("touchEnd");
    await sleep(300);
    check(await evaluate("window.qvMoveCancels === 0"), "a swipe" + (fullscreen ? " in full screen" : "") + " cancels no touchmove (" + await evaluate("window.qvMoveCancels") + ")");
    check(await evaluate("window.qvPersistAsked > 0"), "the page asks the browser to keep its storage");
    await tap(60, 780);
    await sleep(700);
    const after = await shot();
    const changed = changedShare(form, after);
    check(changed > 0.01, "a tap on Attack opens its upgrades (" + (100 * changed).toFixed(1) + "% of the screen changed)");

    // 3. The run plays at 60 steps a second over 10 seconds.
    const s0 = await evaluate("Module.qvStats.steps"), f0 = await evaluate("Module.qvStats.frames"), t0 = Date.now();
    await sleep(10000);
    const seconds = (Date.now() - t0) / 1000;
    const rate = ((await evaluate("Module.qvStats.steps")) - s0) / seconds;
    const fps = ((await evaluate("Module.qvStats.frames")) - f0) / seconds;
    figures.push(["steps a second over 10 s", rate.toFixed(1), ">= " + budgets.stepsPerSecond + (rate >= budgets.stepsPerSecond ? "" : "  OVER")]);
    figures.push(["frames drawn a second", fps.toFixed(1), "(software GL here)"]);
    check(rate > 0, "the run steps while it plays");
    const later = await shot();
    await sleep(1500);
    const later2 = await shot();
    // QV_WEB_SHOT=FILE keeps a picture of the run in play (the README's is one).
    if (shotPath) fs.writeFileSync(shotPath, Buffer.from((await send("Page.captureScreenshot", { format: "png" })).data, "base64"));
    check(changedShare(later, later2) > 0.001, "the field moves while the run plays");

    // A second tab of the game while this one plays: it says the game is open elsewhere and
    // writes nothing, and this one goes on saving once it is closed.
    const watchWrites = `window.qvWrites = 0; (function () { const set = Storage.prototype.setItem, rm = Storage.prototype.removeItem;
        Storage.prototype.setItem = function (k, v) { ++window.qvWrites; return set.call(this, k, v); };
        Storage.prototype.removeItem = function (k) { ++window.qvWrites; return rm.call(this, k); }; })();`;
    {
      const { targetId } = await cdp.send("Target.createTarget", { url: "about:blank" });
      const other = await attach(cdp, targetId, watchWrites);
      check(await other.open(base), "a second tab of the game starts");
      for (let i = 0; i < 4; ++i) { await sleep(1000); await other.tap(240, 400); }
      await sleep(1500);
      const writes = await other.evaluate("window.qvWrites");
      const told = other.logs.some((l) => /another copy of the game is saving in this browser/.test(l));
      if (shotPath) fs.writeFileSync(shotPath.replace(/\.png$/, "") + "-second-tab.png", Buffer.from((await other.send("Page.captureScreenshot", { format: "png" })).data, "base64"));
      check(told && writes === 0, "a second tab says the game is open elsewhere and writes nothing (" + writes + " writes" + (told ? "" : ", not told") + ")");
      await cdp.send("Target.closeTarget", { targetId });
      const was = await evaluate("localStorage.getItem('quillvale/savegame.ini')");
      check(await waitFor("localStorage.getItem('quillvale/savegame.ini') !== " + JSON.stringify(was), 10000), "the first tab goes on saving");
    }

    // The screen is kept awake while the run plays, let go while it is paused (the pause
    // button), and taken again on Resume Game.
    check(await waitFor("window.qvWakeHeld === 1", 3000), "the screen is kept awake while the run plays (" + await evaluate("window.qvWakeHeld") + " locks)");
    await tap(450, 64);
    const letGo = await waitFor("window.qvWakeHeld === 0", 3000);
    await sleep(300);
    await tap(355, 722);
    const again = await waitFor("window.qvWakeHeld === 1", 3000);
    check(letGo && again, "the screen's lock is let go while the run is paused and taken again on Resume (" + letGo + ", " + again + ")");

    // 4. The save survives a reload: what the page held before is what the game loads.
    const save = await evaluate("localStorage.getItem('quillvale/savegame.ini')");
    check(!!save && save.length > 100, "the run is saved in the browser (" + (save ? save.length : 0) + " bytes)");
    await send("Page.addScriptToEvaluateOnNewDocument", { source: "window.qvSaveBefore = localStorage.getItem('quillvale/savegame.ini');" });
    logs.length = 0;
    await send("Page.navigate", { url: base + "?args=--steps,30,--dump" });
    // The game ends after 30 steps and prints its state, the screen's name first.
    let ended = false;
    for (const end = Date.now() + 15000; !ended && Date.now() < end; await sleep(100))
      ended = logs.some((l) => l.startsWith("room="));
    await sleep(500);
    const before = await evaluate("window.qvSaveBefore || ''");
    const field = (text, name) => { const m = new RegExp("^" + name + "=(.*)$", "m").exec(text); return m ? m[1].trim() : null; };
    const dumped = logs.join("\n");
    const keys = ["gold", "xp", "day", "gems"].filter((k) => field(before, k) !== null);
    const same = keys.length > 0 && keys.every((k) => Number(field(before, k)) === Number(field(dumped, k)));
    check(ended && same, "the save survives a reload (" + keys.map((k) => k + "=" + field(dumped, k) + "/" + field(before, k)).join(", ") + ")" + (ended ? "" : " [no end]"));

    // 5. Back on the title ends the game: the page says so, and a tap on the note starts it
    //    again on the title.
    check(await tab.open(base) && await waitFor("Module.qvStats.frames > 30", 5000), "the title shows again");
    await evaluate("history.back()");
    const thanks = await waitFor("document.getElementById('note').style.display === 'flex' && /Thanks for playing/.test(document.getElementById('note').textContent)", 5000);
    check(thanks, "Back on the title shows the note");
    await evaluate("window.qvGone = true");
    const noteAt = await evaluate("({x: innerWidth / 2, y: innerHeight / 2})");
    await tab.touch("touchStart", noteAt.x, noteAt.y);
    await sleep(60);
    await tab.touch("touchEnd");
    check(await waitFor("!window.qvGone && window.Module && Module.qvStats && Module.qvStats.frames > 0", 15000), "a tap on the note brings the game back to the title");

    // 6. A full storage: a save whose text was stored is no failure (the time goes with it in
    //    the same entry); one that was not is told once, as this browser's, not as a folder.
    for (const [what, refuse, told] of [
      ["only a second entry beside the save cannot be written", "k.indexOf('\\n') >= 0", false],
      ["nothing more can be written", "k.startsWith('quillvale/')", true]]) {
      const { identifier } = await send("Page.addScriptToEvaluateOnNewDocument", { source: `(function () { const set = Storage.prototype.setItem;
          Storage.prototype.setItem = function (k, v) { if (${refuse}) throw new DOMException("full", "QuotaExceededError"); return set.call(this, k, v); }; })();` });
      // A key the game no longer writes makes its first save differ from the file it loaded.
      await evaluate(`(() => { const v = localStorage.getItem("quillvale/savegame.ini"), text = v.charCodeAt(0) === 1 ? v.slice(v.indexOf("\\n") + 1) : v;
          localStorage.setItem("quillvale/savegame.ini", "\\u0001" + Date.now() / 1000 + "\\n" + text + "no_such_key=1\\n"); })()`);
      logs.length = 0;
      await tab.open(base + "?args=--room,rm_maingame,--steps,600");
      await waitFor("document.getElementById('note').style.display === 'flex'", 25000);
      const failed = logs.filter((l) => /could not write savegame.ini/.test(l));
      check(told ? failed.length === 1 && /in this browser/.test(failed[0]) : failed.length === 0,
            "when " + what + ", " + (told ? "the player is told once, of this browser" : "the save is not reported as failed") + (failed.length ? " (" + failed[0] + ")" : "") + (told && !failed.length ? " [claim " + await evaluate("Module.qvSaves.claim") + ", steps " + await evaluate("Module.qvStats && Module.qvStats.steps") + "]" : ""));
      await send("Page.removeScriptToEvaluateOnNewDocument", { identifier });
    }

    // 7. After its first visit the game starts and plays with no network, from the service
    //    worker's cache; a new build served is taken up, and the old cache deleted.
    check(await evaluate("navigator.serviceWorker.ready.then(() => true)"), "the service worker is ready");
    site.offline = true;
    const offlineStart = await tab.open(base);
    const steps0 = await evaluate("Module.qvStats ? Module.qvStats.steps : 0");
    await sleep(2000);
    check(offlineStart && await evaluate("Module.qvStats.steps") > steps0 + 60, "with no network the game starts and plays");
    site.offline = false;
    const oldCaches = await evaluate("caches.keys()");
    site.changed["sw.js"] = fs.readFileSync(path.join(dir, "sw.js"), "utf8").replace(/quillvale-[0-9a-f]+/, "quillvale-0newbuild");
    site.changed["index.html"] = fs.readFileSync(path.join(dir, "index.html"), "utf8") + "<!-- the new build -->\n";
    await tab.open(base);
    // The update check the page asks for as it starts stays pending in headless Chromium
    // here; the test asks for one itself, as a phone's browser checks on its own.
    await evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => 0)");
    const tookOver = await waitFor("caches.keys().then((k) => k.length === 1 && k[0] === 'quillvale-0newbuild')", 20000);
    await tab.open(base);
    const fresh = await evaluate("document.documentElement.outerHTML.indexOf('the new build') >= 0");
    if (!tookOver) console.log("      worker: " + await evaluate("navigator.serviceWorker.getRegistration().then((r) => [r.active && r.active.state, r.waiting && r.waiting.state, r.installing && r.installing.state].join('/'))"));
    check(tookOver && fresh, "a new build is taken up and the old cache deleted (" + oldCaches.join(",") + " -> " + (await evaluate("caches.keys()")).join(",") + ")");
    site.changed = {};

    // 8. A mid-range phone: 4x CPU throttling on a day-5 field and a boss day.
    const saveNow = await evaluate("localStorage.getItem('quillvale/savegame.ini')");
    const text = saveNow.slice(saveNow.indexOf("\n") + 1);
    for (const day of [5, 10]) {
      const entry = "\u0001" + (Date.now() / 1000) + "\n" + text.replace(/^current_stage=.*$/m, "current_stage=" + day).replace(/^hp=.*$/m, "hp=100000");
      await evaluate("localStorage.setItem('quillvale/savegame.ini', " + JSON.stringify(entry) + ")");
      await tab.open(base + "?args=--room,rm_maingame");
      await send("Emulation.setCPUThrottlingRate", { rate: 4 });
      await sleep(2000);
      const a = await evaluate("[Module.qvStats.steps, Module.qvStats.frames]"), t = Date.now();
      await sleep(8000);
      const b = await evaluate("[Module.qvStats.steps, Module.qvStats.frames]"), secs = (Date.now() - t) / 1000;
      await send("Emulation.setCPUThrottlingRate", { rate: 1 });
      const sps = (b[0] - a[0]) / secs, dfps = (b[1] - a[1]) / secs;
      if (shotPath) fs.writeFileSync(shotPath.replace(/\.png$/, "") + "-day" + day + ".png", Buffer.from((await send("Page.captureScreenshot", { format: "png" })).data, "base64"));
      figures.push(["day " + day + ", 4x CPU: steps a second", sps.toFixed(1), ">= 60 (unthrottled " + rate.toFixed(1) + ")" + (sps >= 59 ? "" : "  OVER")]);
      figures.push(["day " + day + ", 4x CPU: frames a second", dfps.toFixed(1), "(software GL; unthrottled " + fps.toFixed(1) + ")"]);
      check(dfps > 0, "day " + day + " draws under 4x CPU throttling");
    }

    // 9. The page's own first screen, in a browser profile of its own (no service worker yet)
    //    with the program's download held back: the title's crest with the game's name and the
    //    progress bar show before the program has loaded, the program is asked for only after
    //    they have painted, and the game's first frame replaces them.
    {
      const { browserContextId } = await cdp.send("Target.createBrowserContext");
      const { targetId } = await cdp.send("Target.createTarget", { url: "about:blank", browserContextId });
      const fresh = await attach(cdp, targetId);
      site.slow["index.wasm"] = 2500;
      await fresh.send("Page.navigate", { url: base });
      await fresh.waitFor("document.readyState === 'complete' && document.querySelector('#splash img').complete", 5000);
      await sleep(800);
      const splash = await fresh.shot();
      if (shotPath) fs.writeFileSync(shotPath.replace(/\.png$/, "") + "-splash.png", Buffer.from((await fresh.send("Page.captureScreenshot", { format: "png" })).data, "base64"));
      const early = await fresh.evaluate(`(() => { const img = document.querySelector("#splash img"), r = img.getBoundingClientRect();
          return {shown: getComputedStyle(document.getElementById("splash")).display !== "none", w: img.naturalWidth, width: r.width,
                  started: !!(window.Module && Module.qvStats)}; })()`);
      check(early.shown && early.w === 440 && !early.started && colours(splash) >= 16,
            "before the program loads the page shows its own first screen, the title's crest and a progress bar (" + colours(splash) + " colours, picture " + early.w + " px shown " + early.width.toFixed(0) + ")");
      site.slow = {};
      check(await fresh.waitFor("window.Module && Module.qvStats && Module.qvStats.frames > 0", 20000), "the game draws after the held-back download");
      const after = await fresh.evaluate(`(() => { const paint = performance.getEntriesByName("first-contentful-paint")[0],
            js = performance.getEntriesByType("resource").find((e) => /index\.js$/.test(e.name));
          return {hidden: getComputedStyle(document.getElementById("splash")).display === "none", paint: paint ? paint.startTime : -1,
                  js: js ? js.startTime : -1, bar: document.getElementById("loaded").style.width}; })()`);
      check(after.hidden && parseFloat(after.bar) === 100, "the first frame replaces the first screen, its bar full (" + after.bar + ")");
      check(after.paint > 0 && after.js >= after.paint, "the program is asked for after the first screen has painted (paint " + after.paint.toFixed(0) + " ms, program " + after.js.toFixed(0) + " ms)");
      await cdp.send("Target.closeTarget", { targetId });
      await cdp.send("Target.disposeBrowserContext", { browserContextId });
    }

    check(errors.length === 0, "no errors in the console" + (errors.length ? ": " + errors.slice(0, 3).join(" | ") : ""));
  } finally {
    await cdp.close();
    server.close();
  }
  // A browser killed mid-run keeps what was played up to a moment before: each save is copied
  // where the browser puts it on disk at once, and the newer copy wins at the next start.
  {
    const served = await serve();
    const url = "http://127.0.0.1:" + served.address().port + "/index.html";
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "qv-killed-"));
    const entryTime = (v) => v && v.charCodeAt(0) === 1 ? Number(v.slice(1, v.indexOf("\n"))) : 0;
    try {
      let b = launch(profile, true);
      let t = await attach(b, (await b.send("Target.getTargets")).targetInfos.find((x) => x.type === "page").targetId);
      await t.open(url + "?args=--room,rm_maingame");
      await sleep(11000);
      const kept = entryTime(await t.evaluate("localStorage.getItem('quillvale/savegame.ini')"));
      await sleep(2000);
      await b.close("SIGKILL");
      b = launch(profile, true);
      t = await attach(b, (await b.send("Target.getTargets")).targetInfos.find((x) => x.type === "page").targetId);
      await t.open(url);
      const back = entryTime(await t.evaluate("localStorage.getItem('quillvale/savegame.ini')"));
      await b.close();
      check(kept > 0 && back >= kept, "after the browser is killed 13 s into a run, the save is the one of 2 s before (" + (back ? (back - kept).toFixed(1) + " s apart" : "none") + ")");
    } finally {
      served.close();
      try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch (e) { /* a helper still closing */ }
    }
  }

  {
    const served = await serve();
    const url = "http://127.0.0.1:" + served.address().port + "/index.html";
    const lone = launch();
    try {
      // The start's tasks with the CPU slowed 4x, traced from the page's load to the game's
      // first frame in a browser of its own (another tab's frames would hold its drawing): the
      // longest, beside the 50 ms a task may take before the page feels held; once as a phone
      // runs it, once with the debugger on, as Lighthouse watches it (the program's code then
      // runs slower). Each is the better of two runs, as the machine's load lengthens every task.
      const traceStart = async (cdp, base, debug) => {
        const { browserContextId } = await cdp.send("Target.createBrowserContext");
        const { targetId } = await cdp.send("Target.createTarget", { url: "about:blank", browserContextId });
        const traced = await attach(cdp, targetId);
        // The page's own origin first, so that the renderer slowed is the one that plays.
        await traced.send("Page.navigate", { url: base.replace(/index\.html$/, "none.html") });
        await sleep(300);
        if (debug) await traced.send("Debugger.enable");
        await traced.send("Emulation.setCPUThrottlingRate", { rate: 4 });
        const events = [];
        let tracing = true, complete;
        const completed = new Promise((ok) => (complete = ok));
        cdp.on((msg) => {
          if (tracing && msg.method === "Tracing.dataCollected") events.push(...msg.params.value);
          if (tracing && msg.method === "Tracing.tracingComplete") complete();
        });
        await traced.send("Tracing.start", { traceConfig: { includedCategories: ["devtools.timeline", "disabled-by-default-devtools.timeline", "blink.user_timing"] }, transferMode: "ReportEvents" });
        const drew = await traced.open(base);
        const first = drew ? await traced.evaluate("Module.qvStats.firstFrame") : 0;
        await traced.send("Tracing.end");
        await completed;
        tracing = false;
        await cdp.send("Target.closeTarget", { targetId });
        await cdp.send("Target.disposeBrowserContext", { browserContextId });
        const main = new Set(events.filter((e) => e.name === "thread_name" && e.args && e.args.name === "CrRendererMain").map((e) => e.pid + ":" + e.tid));
        // The page's load is its last navigation on that thread (the first was the page before).
        const load = Math.max(-1, ...events.filter((e) => e.name === "navigationStart" && main.has(e.pid + ":" + e.tid)).map((e) => e.ts));
        // The task that presents the first frame is counted apart: most of it is the browser
        // handing the frame to its compositor, which waits there for the canvas's pixels.
        const all = load < 0 ? [] : events.filter((e) => e.ph === "X" && e.name === "RunTask" && main.has(e.pid + ":" + e.tid) && e.ts >= load);
        const at = load + first * 1000, tasks = all.filter((e) => e.ts + e.dur < at), frame = all.find((e) => e.ts <= at && e.ts + e.dur >= at);
        return { drew, first, tasks: tasks.length, longest: Math.max(0, ...tasks.map((t) => t.dur)) / 1000,
                 over: tasks.filter((t) => t.dur > 50000).length, frame: frame ? frame.dur / 1000 : 0 };
      };
      for (const debug of [false, true]) {
        // Two runs whose trace holds the start's tasks; on a crowded machine a trace now and
        // then comes back without them (the page still draws), so up to four are tried.
        const runs = [];
        for (let tries = 0; tries < 4 && runs.filter((r) => r.tasks).length < 2; ++tries) runs.push(await traceStart(lone, url, debug));
        const best = runs.reduce((a, b) => (b.tasks && b.longest < a.longest) || !a.tasks ? b : a);
        const name = "longest start task, 4x" + (debug ? ", debugger on" : " CPU");
        check(runs.every((r) => r.drew), "the game draws with the CPU slowed 4x" + (debug ? " and the debugger on" : "") + ", its start traced (" + best.tasks + " tasks to the first frame)");
        if (best.tasks) figures.push([name, best.longest.toFixed(0) + " ms", "<= 50 ms" + (best.longest <= 50 ? "" : "  OVER") + " (" + best.over + " over; first frame " + (best.first / 1000).toFixed(2) + " s, its task " + best.frame.toFixed(0) + " ms; better of two)"]);
        else figures.push([name, "no trace", "(" + runs.length + " traces came back without the start's tasks)"]);
      }
    } finally {
      await lone.close();
      served.close();
    }
  }

  // Lighthouse, where it could be installed (QV_LIGHTHOUSE names its folder): the page as a web
  // app, in the same Chromium, served the same way, three times (mobile, simulated throttling),
  // each figure the median of the three beside Lighthouse's own target for it. A category it
  // cannot score is "no score" with its reason. Its figures are figures; nothing here fails.
  const lighthouse = process.env.QV_LIGHTHOUSE ? path.join(process.env.QV_LIGHTHOUSE, "node_modules", "lighthouse", "cli", "index.js") : "";
  if (lighthouse && fs.existsSync(lighthouse)) {
    const reports = [];
    for (let run = 0; run < 3; ++run) {
      const served = await serve();
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), "qv-lighthouse-"));
      try {
        const out = path.join(profile, "report.json");
        const flags = chromiumArgs(path.join(profile, "chromium")).join(" ");
        await new Promise((ok) => {
          const lh = spawn(process.execPath, [lighthouse, "http://127.0.0.1:" + served.address().port + "/index.html",
            "--output=json", "--output-path=" + out, "--quiet", "--only-categories=performance,best-practices,pwa",
            "--chrome-flags=" + flags], { stdio: "ignore", env: { ...process.env, CHROME_PATH: process.env.CHROMIUM || "/usr/bin/chromium" } });
          lh.on("exit", ok);
          lh.on("error", ok);
        });
        reports.push(JSON.parse(fs.readFileSync(out, "utf8")));
      } catch (e) {
        figures.push(["Lighthouse run " + (run + 1), "no report", String(e.message).slice(0, 60)]);
      } finally {
        served.close();
        try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch (e) { /* a helper still closing */ }
      }
    }
    // The middle value of those that were measured (the lower middle of two).
    const median = (xs) => { const v = xs.filter((x) => typeof x === "number" && isFinite(x)).sort((a, b) => a - b); return v.length ? v[(v.length - 1) >> 1] : null; };
    const n = reports.length + " of 3 runs";
    if (reports.length) {
      // A category with an audit that could not be measured has no score: Lighthouse's reason.
      const why = (c) => [...new Set(reports.flatMap((r) => (r.categories[c] ? r.categories[c].auditRefs : [])
        .map((ref) => r.audits[ref.id]).filter((a) => a && a.scoreDisplayMode === "error").map((a) => a.errorMessage || a.id)))].join("; ");
      const score = (c, target) => {
        const m = median(reports.map((r) => r.categories[c] && r.categories[c].score !== null ? 100 * r.categories[c].score : null));
        const unscored = reports.filter((r) => !r.categories[c] || r.categories[c].score === null).length;
        if (m === null) return figures.push(["Lighthouse " + c, "no score", (why(c) || "not in the report").slice(0, 160)]);
        figures.push(["Lighthouse " + c, Math.round(m) + (unscored ? " (" + unscored + " unscored)" : ""), ">= " + target + (m >= target ? "" : "  OVER") + " (median, " + n + ")"]);
      };
      score("performance", 90);
      // Lighthouse's targets for a good page on a phone; the median of the runs that measured it.
      for (const [id, label, target] of [["first-contentful-paint", "first paint", 1800], ["largest-contentful-paint", "largest paint", 2500],
                                         ["total-blocking-time", "blocking time", 200], ["speed-index", "speed index", 3400], ["interactive", "time to interactive", 3800]]) {
        const m = median(reports.map((r) => r.audits[id] && r.audits[id].scoreDisplayMode !== "error" ? r.audits[id].numericValue : null));
        const err = reports.map((r) => r.audits[id]).find((a) => a && a.scoreDisplayMode === "error");
        if (m === null) figures.push(["Lighthouse " + label, "none", (err ? err.errorMessage || "not measured" : "not measured").slice(0, 160)]);
        else figures.push(["Lighthouse " + label, (m / 1000).toFixed(2) + " s", "< " + (target / 1000).toFixed(1) + " s" + (m <= target ? "" : "  OVER")]);
      }
      const tasks = median(reports.map((r) => { const a = r.audits["long-tasks"]; return a && a.details && a.details.items ? Math.max(0, ...a.details.items.map((t) => t.duration)) : null; }));
      if (tasks !== null) figures.push(["Lighthouse longest task", tasks.toFixed(0) + " ms", "(4x slowed CPU; median)"]);
      score("best-practices", 100);
      const inst = reports.map((r) => r.audits["installable-manifest"]);
      const refused = inst.filter((a) => !a || a.score !== 1);
      figures.push(["Lighthouse installable", refused.length ? "NO in " + refused.length + " of " + inst.length : "yes",
        refused.length && refused[0] && refused[0].details && refused[0].details.items ? refused[0].details.items.map((i) => i.reason).join("; ") : ""]);
    }
  } else {
    figures.push(["Lighthouse", "not installed", "(npm could not install it here)"]);
  }
  // The stress field: the web build's step against the desktop's, each the best of three.
  const stress = (cmd, args) => Math.min(...[0, 1, 2].map(() => {
    const out = execFileSync(cmd, args, { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
    return Number((/stress_ms_per_step=([0-9.]+)/.exec(out) || [0, NaN])[1]);
  }));
  if (fs.existsSync(nativeStress) && fs.existsSync(webStress)) {
    // This emscripten loads its .wasm with fetch when node has one, which node refuses for a
    // file path; without it, it reads the file.
    const native = stress(nativeStress, ["10"]);
    const web = stress(process.execPath, ["--no-experimental-fetch", webStress, "10"]);
    figures.push(["stress field step, desktop", native.toFixed(2) + " ms", ""]);
    figures.push(["stress field step, web", web.toFixed(2) + " ms", "< 2x desktop (" + (web / native).toFixed(2) + "x)" + (web < 2 * native ? "" : "  OVER")]);
  } else {
    check(false, "the stress timing programs exist (" + nativeStress + ", " + webStress + ")");
  }
  // Timings on a shared machine vary: they are shown against their budgets, marked OVER when
  // beyond, and leave the checks above to pass or fail the test.
  // What a phone downloads: the files as they are, and as a server sends them compressed.
  const packed = (f) => { const b = fs.readFileSync(path.join(dir, f)); return [zlib.gzipSync(b, { level: 9 }).length, zlib.brotliCompressSync(b).length]; };
  const [gz, br] = ["index.js", "index.wasm"].map(packed).reduce((a, b) => [a[0] + b[0], a[1] + b[1]]);
  figures.push([".wasm plus .js", (bytes / 1e6).toFixed(2) + " MB", "<= 1.6 MB" + (bytes <= 1.6e6 ? "" : "  OVER")]);
  figures.push([".wasm plus .js, compressed", (gz / 1e6).toFixed(2) + " MB gzip", (br / 1e6).toFixed(2) + " MB brotli"]);
  check(bytes < budgets.bytes, "the .wasm and .js stay under 3 MB");
  // The first column as wide as its longest name, so none runs into its figure.
  const width = Math.max(...figures.map(([what]) => what.length)) + 2;
  console.log("\n" + "figure".padEnd(width) + "measured".padEnd(14) + "budget");
  for (const [what, value, budget] of figures) console.log(what.padEnd(width) + value.padEnd(14) + budget);
  if (failures.length) { console.log("\n" + failures.length + " check(s) failed"); process.exit(1); }
}

main().catch((e) => { console.error(e); process.exit(1); });
