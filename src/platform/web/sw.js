// The page's service worker: keeps the game's files in a cache of this build's own, so the game
// starts and plays with no network once it has been opened. The build names the cache after
// what it holds (QV_BUILD below); a new build is a new worker, which fills a new cache from
// the network while the old one still serves, then deletes the old caches once the page
// running the old build has all it needs (it asks, see the page) or has gone.
"use strict";
const CACHE = "quillvale-QV_BUILD";
const FILES = ["./", "index.html", "index.js", "index.wasm", "manifest.webmanifest",
               "icon-192.png", "icon-512.png", "icon-maskable-512.png", "splash.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("quillvale-") && n !== CACHE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// A page whose build is loaded whole tells a waiting worker to take over at once.
self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
});

// The game's own files from this build's cache, whatever the address's query; anything else
// goes to the network as usual.
self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET" || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(req, { ignoreSearch: true }).then((hit) => hit || fetch(req))));
});
