// The site's service worker. The first visit keeps the page, its manifest
// and its icons in a cache of this build's own; from then on they come from
// there, with a network or without one. A new build is a new worker (its
// cache's name changes with the files), which takes over at once and
// deletes the cache of the one before; the page open at the time stays as
// it is until it is loaded again.
"use strict";

const CACHE = "@CACHE@";
const FILES = ["@FILES@"];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((name) => new Request(name, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith("whist-") && name !== CACHE)
        .map((name) => caches.delete(name))))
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
