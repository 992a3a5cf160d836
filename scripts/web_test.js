// The web build in a real browser: serves build-web/ on a free local port, drives headless
// Chromium through its DevTools protocol (over a pipe, no extra packages), emulates a phone
// (412x915 CSS pixels, touch, 2.625 device pixels a pixel) and checks that the game draws,
// hears taps, plays a run, keeps its save over a reload, logs no errors and holds 60 steps a
// second; times the benchmarks' stress field in the web build (under node) beside the desktop
// build; prints the figures beside their budgets.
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

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(dir, path.basename(name));
    if (!types[path.extname(file)] || !fs.existsSync(file)) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { "Content-Type": types[path.extname(file)], "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, "127.0.0.1", () => ok(server)));
}

// The DevTools protocol over --remote-debugging-pipe: JSON messages ended by a NUL byte.
// The network here may be closed: Chromium is kept from calling home. As root it cannot sandbox.
const chromiumArgs = (profile) => ["--headless=new", "--use-gl=swiftshader", "--enable-unsafe-swiftshader",
  "--user-data-dir=" + profile, "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync"].concat(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []);
function launch(keepProfile) {
  const profile = keepProfile || fs.mkdtempSync(path.join(os.tmpdir(), "qv-chromium-"));
  const args = [...chromiumArgs(profile), "--remote-debugging-pipe",
                "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
                "--autoplay-policy=user-gesture-required", "about:blank"];
  const proc = spawn(process.env.CHROMIUM || "chromium", args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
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
    proc.on("exit", () => { if (!keepProfile) fs.rmSync(profile, { recursive: true, force: true }); ok(); });
    proc.kill(signal);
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

async function main() {
  const failures = [], figures = [];
  const check = (ok, what) => { console.log((ok ? "ok    " : "FAIL  ") + what); if (!ok) failures.push(what); };
  const bytes = ["index.js", "index.wasm"].reduce((n, f) => n + fs.statSync(path.join(dir, f)).size, 0);

  const server = await serve();
  const base = "http://127.0.0.1:" + server.address().port + "/index.html";
  const cdp = launch();
  const errors = [], logs = [];
  try {
    const { targetInfos } = await cdp.send("Target.getTargets");
    const page = targetInfos.find((t) => t.type === "page");
    const { sessionId } = await cdp.send("Target.attachToTarget", { targetId: page.targetId, flatten: true });
    const send = (m, p) => cdp.send(m, p, sessionId);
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
    const evaluate = async (expr) => (await send("Runtime.evaluate", { expression: expr, returnByValue: true, awaitPromise: true })).result.value;
    const waitFor = async (expr, ms) => {
      for (const end = Date.now() + ms; Date.now() < end; await sleep(50)) if (await evaluate(expr)) return true;
      return false;
    };
    const shot = async () => decodePng(Buffer.from((await send("Page.captureScreenshot", { format: "png" })).data, "base64"));
    const canvasPoint = async (cx, cy) => evaluate(`(() => { const r = document.getElementById("canvas").getBoundingClientRect();
        return {x: r.left + ${cx} * r.width / 480, y: r.top + ${cy} * r.height / 800}; })()`);
    const tap = async (cx, cy) => {
      const p = await canvasPoint(cx, cy);
      await send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: p.x, y: p.y }] });
      await sleep(60);
      await send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    };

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
    const sound = await evaluate("(() => { const A = Module.qvAudio; return A && A.ctx ? A.ctx.state + ' ' + A.groups.length : 'none'; })()");
    check(sound === "running 2", "sound starts with the first touch, in two gain groups (" + sound + ")");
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
    figures.push(["steps a second over 10 s", rate.toFixed(1), ">= " + budgets.stepsPerSecond]);
    figures.push(["frames drawn a second", fps.toFixed(1), "(software GL here)"]);
    check(rate >= budgets.stepsPerSecond, "the run plays at " + rate.toFixed(1) + " steps a second");
    const later = await shot();
    await sleep(1500);
    const later2 = await shot();
    // QV_WEB_SHOT=FILE keeps a picture of the run in play (the README's is one).
    if (shotPath) fs.writeFileSync(shotPath, Buffer.from((await send("Page.captureScreenshot", { format: "png" })).data, "base64"));
    check(changedShare(later, later2) > 0.001, "the field moves while the run plays");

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

    check(errors.length === 0, "no errors in the console" + (errors.length ? ": " + errors.slice(0, 3).join(" | ") : ""));
  } finally {
    await cdp.close();
    server.close();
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
  figures.push([".wasm plus .js", (bytes / 1048576).toFixed(2) + " MB", "< 3 MB"]);
  check(bytes < budgets.bytes, "the .wasm and .js stay under 3 MB");
  console.log("\nfigure                          measured      budget");
  for (const [what, value, budget] of figures) console.log(what.padEnd(32) + value.padEnd(14) + budget);
  if (failures.length) { console.log("\n" + failures.length + " check(s) failed"); process.exit(1); }
}

main().catch((e) => { console.error(e); process.exit(1); });
