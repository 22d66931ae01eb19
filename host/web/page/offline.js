// Hosted, the page installs the site's service worker, which keeps it for
// use without a network. Only the hosted copy links a manifest and has the
// worker beside it; a page opened from disk, or served alone, has neither.

function keepForOffline() {
  if (!("serviceWorker" in navigator) || !/^https?:$/.test(location.protocol)) return;
  if (!document.querySelector('link[rel="manifest"]')) return;
  navigator.serviceWorker.register("service-worker.js").catch((error) => {
    console.warn("whist: the page is not kept for use offline:", error);
  });
}
export function keepWhenLoaded() {
  addEventListener("load", keepForOffline);
}
