// The site's service worker. The first visit keeps the page, its manifests
// and its icons in a cache of this build's own; from then on they come from
// there, with a network or without one. A new build is a new worker (its
// cache's name changes with the files), which takes over at once and
// deletes the cache of the one before; the page open at the time stays as
// it is until it is loaded again. Two copies of the site in folders of one
// origin are two sites: each cache is named by its scope too, and a worker
// deletes only those of its own scope.
"use strict";

const BUILD = "@CACHE@";
const SCOPE = self.registration.scope;
const CACHE = BUILD + " " + SCOPE;
const FILES = ["@FILES@"];

// An older build named its cache by the build alone: it is this scope's
// where it holds this scope's page.
function ofThisScope(name) {
  if (!name.startsWith("whist-") || name === CACHE) return Promise.resolve(false);
  if (name.includes(" ")) return Promise.resolve(name.endsWith(" " + SCOPE));
  return caches.open(name).then((cache) => cache.match(SCOPE)).then((kept) => kept !== undefined);
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((name) => new Request(name, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.map((name) => ofThisScope(name)
        .then((ours) => ours && caches.delete(name)))))
      .then(() => self.clients.claim()));
});

// What the cache does not hold (anything but the site's own files) goes to
// the network as it would without a worker.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.match(event.request, { cacheName: CACHE, ignoreSearch: true })
      .then((kept) => kept || fetch(event.request)));
});
