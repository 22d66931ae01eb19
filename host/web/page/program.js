// The program's wasm, opened as soon as the page's script runs, so that it
// compiles while the rest of the page is made; compiled once, for the run's
// instance and the check's. The program's module is emscripten's own
// script, ahead of the page's: its factory is the global createWhist.

import { SEVEN_BIT_ESCAPED, SEVEN_BIT_PAIR_BASE, WASM_BYTES, WASM_TEXT } from "whist-page-data";
import { bytesOfSevenBitText } from "./seven_bit.js";

// The wasm is given, not fetched: the page makes no request at all. It
// travels as raw DEFLATE, which the browser opens; read through the
// stream's own reader, it is out before the script's task ends (a
// Response would hand it over only in a later task, after a frame).
async function openedWasm() {
  if (typeof DecompressionStream !== "function") {
    throw new Error("this browser lacks DecompressionStream, which the page needs to open the program");
  }
  const stream = new DecompressionStream("deflate-raw");
  const writer = stream.writable.getWriter();
  writer.write(bytesOfSevenBitText(WASM_TEXT, WASM_BYTES, SEVEN_BIT_ESCAPED, SEVEN_BIT_PAIR_BASE));
  writer.close();
  const reader = stream.readable.getReader();
  const chunks = [];
  let size = 0;
  for (let read = await reader.read(); !read.done; read = await reader.read()) {
    chunks.push(read.value);
    size += read.value.length;
  }
  const wasm = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    wasm.set(chunk, at);
    at += chunk.length;
  }
  return wasm;
}

// Compiled and instantiated at once, so that the first prompt is drawn in
// the frame after the page's own; a browser that keeps its main thread from compiling
// this much at once (a RangeError) does it in the background instead.
function compiled(wasm) {
  try {
    return new WebAssembly.Module(wasm);
  } catch (error) {
    if (error instanceof RangeError) return WebAssembly.compile(wasm);
    throw error;
  }
}

function instantiated(wasm, imports) {
  try {
    return new WebAssembly.Instance(wasm, imports);
  } catch (error) {
    if (error instanceof RangeError) return WebAssembly.instantiate(wasm, imports);
    throw error;
  }
}

const programCompiled = openedWasm().then(compiled);

// An instance of the program on `page` (the bridge's calls), from the one
// compiled wasm: the module would otherwise compile it anew for each.
export function programOn(page) {
  return programCompiled.then((wasm) => new Promise((resolve, reject) => {
    const instantiateWasm = (imports, received) => {
      new Promise((made) => made(instantiated(wasm, imports))).then((instance) => received(instance, wasm), reject);
      return {};
    };
    globalThis.createWhist({ page, instantiateWasm }).then(resolve, reject);
  }));
}
