// The six tables as one zip to download.

import { TABLE_NAMES } from "whist-program";
import { byId } from "./dom.js";
import { keptAt } from "./storage.js";
import { leftOut, tables } from "./tables.js";

const CRC_TABLE = new Uint32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A time (ms since 1970) as a zip writes it, in the browser's local time:
// the date (days, months, years since 1980) and the time of day in
// two-second steps; none before 1980 nor after 2107, which seven bits of
// years hold.
function dosDateTime(ms) {
  const earliest = new Date(1980, 0, 1).getTime();
  const latest = new Date(2107, 11, 31, 23, 59, 58).getTime();
  const t = new Date(Math.min(Math.max(ms, earliest), latest));
  return {
    date: ((t.getFullYear() - 1980) << 9) | ((t.getMonth() + 1) << 5) | t.getDate(),
    time: (t.getHours() << 11) | (t.getMinutes() << 5) | (t.getSeconds() >> 1),
  };
}

// Stored, not compressed: the tables are small. Each file is dated by its
// `time`.
function zipOf(files) {
  const parts = [];
  const central = [];
  let offset = 0;
  const header = (size) => {
    const bytes = new Uint8Array(size);
    return [bytes, new DataView(bytes.buffer)];
  };
  for (const { name, bytes, time } of files) {
    const nameBytes = new TextEncoder().encode(name);
    const dated = dosDateTime(time);
    const crc = crc32(bytes);
    const [local, l] = header(30);
    l.setUint32(0, 0x04034b50, true);
    l.setUint16(4, 20, true);
    l.setUint16(10, dated.time, true);
    l.setUint16(12, dated.date, true);
    l.setUint32(14, crc, true);
    l.setUint32(18, bytes.length, true);
    l.setUint32(22, bytes.length, true);
    l.setUint16(26, nameBytes.length, true);
    const [entry, c] = header(46);
    c.setUint32(0, 0x02014b50, true);
    c.setUint16(4, 20, true);
    c.setUint16(6, 20, true);
    c.setUint16(12, dated.time, true);
    c.setUint16(14, dated.date, true);
    c.setUint32(16, crc, true);
    c.setUint32(20, bytes.length, true);
    c.setUint32(24, bytes.length, true);
    c.setUint16(28, nameBytes.length, true);
    c.setUint32(42, offset, true);
    parts.push(local, nameBytes, bytes);
    central.push(entry, nameBytes);
    offset += 30 + nameBytes.length + bytes.length;
  }
  const centralSize = central.reduce((n, b) => n + b.length, 0);
  const [end, e] = header(22);
  e.setUint32(0, 0x06054b50, true);
  e.setUint16(8, files.length, true);
  e.setUint16(10, files.length, true);
  e.setUint32(12, centralSize, true);
  e.setUint32(16, offset, true);
  return new Blob([...parts, ...central, end], { type: "application/zip" });
}

byId("download").addEventListener("click", () => {
  // A table of the player's is dated when it was kept; an example now.
  const now = Date.now();
  const files = TABLE_NAMES.filter((n) => !leftOut.has(n)).map((name) => ({
    name,
    bytes: tables[name].bytes,
    time: tables[name].yours && keptAt.has(name) ? keptAt.get(name) : now,
  }));
  const link = document.createElement("a");
  link.href = URL.createObjectURL(zipOf(files));
  link.download = "whist-tables.zip";
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});
