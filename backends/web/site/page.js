// The page around the program: the start screen, the data folder laid out
// in the browser's file system, the canvas kept at the device's pixels, the
// Stop control, and the files that arrive while the person reads.
"use strict";

const DATA = "data/";
const MOUNT = "/data";

const $ = (id) => document.getElementById(id);
const canvas = $("screen");

// The page's own words that change while it runs, in both languages; the
// rest of the page holds both and shows the one chosen.
const WORDS = {
  de: {
    loading: "Lädt …",
    start: "Start",
    stopTitle: "Fragt „Stop ?“ (wie Strg+Pause)",
    waiting: (file, progress) => `Lade ${file} …${progress}`,
    ended: "Stehen Sie langsam auf und nehmen Sie sich einige Minuten Zeit.",
    problem: (what) => `Somnara musste enden: ${what}`,
    again: "Noch einmal",
    cannotLoad: (what) => `Somnara kann nicht geladen werden: ${what}`,
  },
  en: {
    loading: "Loading …",
    start: "Start",
    stopTitle: "Asks “Stop?” (as Ctrl+Pause does)",
    waiting: (file, progress) => `Loading ${file} …${progress}`,
    ended: "Get up slowly and give yourself a few minutes.",
    problem: (what) => `Somnara had to end: ${what}`,
    again: "Once more",
    cannotLoad: (what) => `Somnara cannot be loaded: ${what}`,
  },
};

// The language: ?lang=en or ?lang=de, else the browser's first of the two,
// else German, the original. It is always given to the program: without it
// the run would take the browser's language, not the one shown here.
function firstLanguage() {
  const asked = new URLSearchParams(location.search).get("lang");
  if (asked in WORDS) return asked;
  for (const tag of navigator.languages || [navigator.language]) {
    const primary = String(tag).toLowerCase().split("-")[0];
    if (primary in WORDS) return primary;
  }
  return "de";
}
let language = firstLanguage();
const words = () => WORDS[language];

function showLanguage(chosen) {
  language = chosen;
  document.body.className = chosen;
  document.documentElement.lang = chosen;
  for (const button of document.querySelectorAll("#languages button")) {
    button.setAttribute("aria-pressed", String(button.dataset.language === chosen));
  }
  $("go").textContent = runtimeReady ? words().start : words().loading;
  $("stop").title = words().stopTitle;
  $("ended-text").textContent = words().ended;
  $("again").textContent = words().again;
}

// What the page knows of each data file: path (below data/), size, and
// whether the run needs it before its first question.
let manifest = null;
const arrived = new Map();   // path -> bytes, fetched but maybe not yet written
const pending = new Set();   // MOUNT paths the program may not read yet
let runtimeReady = false;
let started = false;
let backgroundStarted = false;
let waitingFor = null;       // the MOUNT path the run waits for, or null

// What the run did, for the page's tests: its reads, boxes and answers,
// with the time since Start in milliseconds.
const somnaraLog = [];
window.somnaraLog = somnaraLog;
let startedAt = 0;
function note(entry) {
  entry.at = Math.round(performance.now() - startedAt);
  somnaraLog.push(entry);
}

async function fetchBytes(path, onProgress) {
  const response = await fetch(DATA + path);
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  const total = Number(response.headers.get("Content-Length")) || 0;
  const reader = response.body.getReader();
  const parts = [];
  let got = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    got += value.length;
    if (onProgress) onProgress(got, total);
  }
  const bytes = new Uint8Array(got);
  let at = 0;
  for (const p of parts) { bytes.set(p, at); at += p.length; }
  return bytes;
}

function writeFile(path, bytes) {
  const full = `${MOUNT}/${path}`;
  Module.FS.writeFile(full, bytes);
  pending.delete(full);
  if (Module.somnaraWake) Module.somnaraWake();
}

// Every folder and file in place: the files needed first with their bytes,
// the rest empty until they arrive.
function layOutDataFolder() {
  const FS = Module.FS;
  FS.mkdir(MOUNT);
  for (const f of manifest.files) {
    const parts = f.path.split("/");
    for (let i = 1; i < parts.length; i++) {
      const dir = `${MOUNT}/${parts.slice(0, i).join("/")}`;
      if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
    }
    if (arrived.has(f.path)) {
      writeFile(f.path, arrived.get(f.path));
    } else {
      FS.writeFile(`${MOUNT}/${f.path}`, new Uint8Array(0));
      pending.add(`${MOUNT}/${f.path}`);
    }
  }
}

// The rest of the data, in the order the run uses it, one file at a time;
// a file the run waits for goes first.
let queue = [];
let progress = "";
async function fetchRest() {
  // The other language's voices last: the run plays them only where its own
  // are missing. The music (SOUND2, SOUND5) has no language.
  const english = language === "en";
  const other = (path) =>
    english ? path.startsWith("SAM/") && !/^SAM\/SOUND/i.test(path) : path.startsWith("EN/");
  const rest = manifest.files.filter((f) => !f.first).map((f) => f.path);
  queue = [...rest.filter((p) => !other(p)), ...rest.filter(other)];
  while (queue.length > 0) {
    const want = waitingFor && queue.find((p) => `${MOUNT}/${p}` === waitingFor);
    const path = want || queue[0];
    queue = queue.filter((p) => p !== path);
    const bytes = await fetchBytes(path, (got, total) => {
      progress = total ? ` ${Math.floor((100 * got) / total)} %` : "";
      showWaiting();
    });
    writeFile(path, bytes);
  }
}

function showWaiting() {
  const status = $("status");
  if (!waitingFor) {
    status.hidden = true;
    return;
  }
  status.hidden = false;
  status.textContent = words().waiting(waitingFor.slice(MOUNT.length + 1), progress);
}

// The canvas has as many pixels as the device shows in its place.
function fitCanvas(deviceW, deviceH) {
  const rect = canvas.getBoundingClientRect();
  const w = deviceW || Math.round(rect.width * devicePixelRatio);
  const h = deviceH || Math.round(rect.height * devicePixelRatio);
  if (w <= 0 || h <= 0) return;
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
  }
  if (runtimeReady) Module._somnara_web_resized(w, h, rect.width > 0 ? w / rect.width : 1);
}

function watchCanvasSize() {
  const observer = new ResizeObserver((entries) => {
    const box = entries[0].devicePixelContentBoxSize;
    if (box && box[0]) fitCanvas(box[0].inlineSize, box[0].blockSize);
    else fitCanvas();
  });
  try {
    observer.observe(canvas, { box: "device-pixel-content-box" });
  } catch (e) {
    observer.observe(canvas);
  }
}

function choices() {
  const form = $("choices");
  const light = form.elements.light.value;
  const args = ["--language", language];
  if (light === "gentle") args.push("--gentle");
  if (light === "no-flash") args.push("--no-flash");
  return { fullscreen: form.elements.display.value === "fullscreen", args };
}

function ended(code, problem) {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  $("stage").hidden = true;
  $("ended").hidden = false;
  if (problem) $("ended-text").textContent = words().problem(problem);
  document.title = "Somnara";
  window.somnaraExitCode = code;
}

async function start(event) {
  event.preventDefault();
  if (started || !runtimeReady) return;
  started = true;
  startedAt = performance.now();
  const chosen = choices();
  $("start").hidden = true;
  $("stage").hidden = false;
  if (chosen.fullscreen && $("stage").requestFullscreen) {
    try { await $("stage").requestFullscreen({ navigationUI: "hide" }); } catch (e) { /* stays in the page */ }
  }
  watchCanvasSize();
  fitCanvas();
  canvas.focus({ preventScroll: true });
  Module.callMain(chosen.args);
}

window.Module = {
  canvas,
  noInitialRun: true,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  locateFile: (path) => path,
  somnaraPending: (path) => pending.has(path),
  somnaraWaiting: (path) => {
    waitingFor = path;
    progress = "";
    showWaiting();
  },
  // The run asks for input (0 a look at typed keys, 1 a wait for a key,
  // 2 a box). At its first question the person starts reading, and what the
  // run needs later may be fetched.
  somnaraRead: (point) => {
    const kinds = ["keys", "key", "box"];
    const last = somnaraLog[somnaraLog.length - 1];
    // Looks at typed keys come every frame in some phases: one entry a run.
    if (point === 0 && last && last.kind === "read" && last.point === "keys") last.count++;
    else note({ kind: "read", point: kinds[point], count: 1 });
    if (backgroundStarted) return;
    backgroundStarted = true;
    fetchRest().catch((e) => console.error(`somnara: ${e.message}`));
  },
  // A box shown (answer 0) or answered (its button, from 1).
  somnaraBox: (text, buttons, caption, answer) =>
    note({ kind: answer ? "answered" : "box", text, buttons, caption, answer }),
  somnaraEnded: ended,
  onRuntimeInitialized: () => {
    runtimeReady = true;
    layOutDataFolder();
    $("go").disabled = false;
    $("go").textContent = words().start;
  },
};

async function load() {
  manifest = await (await fetch(DATA + "manifest.json")).json();
  // What the run needs before its first question comes with the page.
  await Promise.all(
    manifest.files.filter((f) => f.first).map(async (f) => arrived.set(f.path, await fetchBytes(f.path))),
  );
  const script = document.createElement("script");
  script.src = "somnara.js";
  document.body.appendChild(script);
}

showLanguage(language);
for (const button of document.querySelectorAll("#languages button")) {
  button.addEventListener("click", () => showLanguage(button.dataset.language));
}
$("choices").addEventListener("submit", start);
$("stop").addEventListener("click", () => {
  $("stop").blur();
  if (runtimeReady) Module._somnara_web_stop();
});
$("again").addEventListener("click", () => location.reload());
load().catch((e) => {
  $("start-note").textContent = words().cannotLoad(e.message);
  console.error(`somnara: ${e.message}`);
});
