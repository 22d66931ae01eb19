// Raw DEFLATE data (RFC 1951) back to its bytes: the page carries the
// program's wasm compressed, about half its size, and opens it here.
// Stored, fixed and dynamic Huffman blocks; no dictionary, no checksum.
const inflate = (() => {
  const LENGTH_BASE = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83,
    99, 115, 131, 163, 195, 227, 258];
  const LENGTH_EXTRA = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const DISTANCE_BASE = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769,
    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const DISTANCE_EXTRA = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11,
    11, 12, 12, 13, 13];
  // The order in which a dynamic block gives the lengths of the code-length code.
  const CODE_LENGTH_ORDER = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  // A canonical Huffman code from the bit length of each symbol: the count
  // of codes of each length, and the symbols in the order of their codes.
  function huffman(lengths) {
    const counts = new Uint16Array(16);
    for (const length of lengths) counts[length]++;
    counts[0] = 0;
    const offsets = new Uint16Array(16);
    for (let length = 1; length < 16; length++) offsets[length] = offsets[length - 1] + counts[length - 1];
    const symbols = new Uint16Array(lengths.length);
    lengths.forEach((length, symbol) => {
      if (length) symbols[offsets[length]++] = symbol;
    });
    return { counts, symbols };
  }

  function fixedCodes() {
    const literals = new Uint8Array(288);
    literals.fill(8, 0, 144);
    literals.fill(9, 144, 256);
    literals.fill(7, 256, 280);
    literals.fill(8, 280, 288);
    return { literals: huffman(literals), distances: huffman(new Uint8Array(30).fill(5)) };
  }

  return function inflate(input) {
    let at = 0;
    let bitBuffer = 0;
    let bitCount = 0;
    let output = new Uint8Array(input.length * 4 + 1024);
    let size = 0;

    function bits(count) {
      while (bitCount < count) {
        if (at >= input.length) throw new Error("the compressed data ends too soon");
        bitBuffer |= input[at++] << bitCount;
        bitCount += 8;
      }
      const value = bitBuffer & ((1 << count) - 1);
      bitBuffer >>>= count;
      bitCount -= count;
      return value;
    }

    // Huffman codes are sent from their first bit on, one bit at a time.
    function decode(code) {
      let first = 0;
      let index = 0;
      let value = 0;
      for (let length = 1; length < 16; length++) {
        value |= bits(1);
        const count = code.counts[length];
        if (value - first < count) return code.symbols[index + value - first];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
      }
      throw new Error("a code that no symbol has");
    }

    function put(byte) {
      if (size === output.length) {
        const larger = new Uint8Array(output.length * 2);
        larger.set(output);
        output = larger;
      }
      output[size++] = byte;
    }

    function storedBlock() {
      bitBuffer = 0;
      bitCount = 0;
      const length = input[at] | (input[at + 1] << 8);
      at += 4;
      for (let i = 0; i < length; i++) put(input[at++]);
    }

    function dynamicCodes() {
      const literalCount = bits(5) + 257;
      const distanceCount = bits(5) + 1;
      const lengthCount = bits(4) + 4;
      const codeLengths = new Uint8Array(19);
      for (let i = 0; i < lengthCount; i++) codeLengths[CODE_LENGTH_ORDER[i]] = bits(3);
      const lengthCode = huffman(codeLengths);
      const lengths = new Uint8Array(literalCount + distanceCount);
      for (let i = 0; i < lengths.length;) {
        const symbol = decode(lengthCode);
        if (symbol < 16) {
          lengths[i++] = symbol;
          continue;
        }
        let repeat = 0;
        let value = 0;
        if (symbol === 16) {
          value = lengths[i - 1];
          repeat = 3 + bits(2);
        } else if (symbol === 17) {
          repeat = 3 + bits(3);
        } else {
          repeat = 11 + bits(7);
        }
        lengths.fill(value, i, i + repeat);
        i += repeat;
      }
      return {
        literals: huffman(lengths.subarray(0, literalCount)),
        distances: huffman(lengths.subarray(literalCount)),
      };
    }

    function codedBlock(codes) {
      for (;;) {
        const symbol = decode(codes.literals);
        if (symbol < 256) {
          put(symbol);
          continue;
        }
        if (symbol === 256) return;
        const lengthSymbol = symbol - 257;
        const length = LENGTH_BASE[lengthSymbol] + bits(LENGTH_EXTRA[lengthSymbol]);
        const distanceSymbol = decode(codes.distances);
        const distance = DISTANCE_BASE[distanceSymbol] + bits(DISTANCE_EXTRA[distanceSymbol]);
        for (let i = 0; i < length; i++) put(output[size - distance]);
      }
    }

    let last = 0;
    while (!last) {
      last = bits(1);
      const type = bits(2);
      if (type === 0) storedBlock();
      else if (type === 1) codedBlock(fixedCodes());
      else if (type === 2) codedBlock(dynamicCodes());
      else throw new Error("a block of an unknown type");
    }
    return output.subarray(0, size);
  };
})();
