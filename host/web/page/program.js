// The program's wasm, opened as soon as the page's script runs, so that it
// compiles while the rest of the page is made; compiled once, for the run's
// instance and the check's.

// The text make_page.py writes the compressed wasm as, seven bits to a
// character: a character below 0x80 is one group of seven bits; one from
// WHIST_SEVEN_BIT_PAIR_BASE on is two, a group that cannot stand in the
// text (by its place in WHIST_SEVEN_BIT_ESCAPED) and the one after it. The
// groups fill `length` bytes, high bit first; the bits left over are fill.
function bytesOfSevenBitText(text, length) {
  const bytes = new Uint8Array(length);
  let held = 0;
  let count = 0;
  let at = 0;
  const take = (group) => {
    held = (held << 7) | group;
    count += 7;
    if (count < 8) return;
    count -= 8;
    bytes[at++] = held >> count;
    held &= (1 << count) - 1;
  };
  for (let i = 0; i < text.length; i++) {
    const group = text.charCodeAt(i);
    if (group < WHIST_SEVEN_BIT_PAIR_BASE) {
      take(group);
      continue;
    }
    const pair = group - WHIST_SEVEN_BIT_PAIR_BASE;
    take(WHIST_SEVEN_BIT_ESCAPED[pair >> 7]);
    take(pair & 0x7f);
  }
  return bytes;
}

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
  writer.write(bytesOfSevenBitText(WHIST_WASM_TEXT, WHIST_WASM_BYTES));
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
function programOn(page) {
  return programCompiled.then((wasm) => new Promise((resolve, reject) => {
    const instantiateWasm = (imports, received) => {
      new Promise((made) => made(instantiated(wasm, imports))).then((instance) => received(instance, wasm), reject);
      return {};
    };
    createWhist({ page, instantiateWasm }).then(resolve, reject);
  }));
}
