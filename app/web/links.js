// Links to any moment. The page keeps its address current (replacing it, never adding a
// history entry per move) and opens whatever an address names, in its fragment (after "#", so
// that nothing of it goes to the server):
//   example=NAME   an example, by its file's name without ".events"
//   moves=TEXT     a drawing of one's own: its event file compressed as raw deflate (the
//                  browser's CompressionStream) and written in base64url
//   move=K         the move shown, paused (without it an example plays from its first move and
//                  a drawing shows its last)
//   show=A,B       the views switched on, by the names in VIEWS
//   capacity=N     the points a box holds before it splits, 1 to 8 (4 when not given)
//   size=WxH       the search box around the pointer in whole pixels (80x60 when not given)
// A link holds a drawing of at most MAX_LINK_MOVES moves; a larger one is shared as a file.
//
// An address is outside input: it is read whole and checked before anything changes; a bad
// one leaves the page as it opened, with one message, shown as text. Nothing of it is ever
// run or put into the page as markup.
'use strict';

// The views a link can switch on: its name in the address, and the id of its switch on the
// page. Each optional view adds its line here.
// A switch that needs another comes after it.
const VIEWS = [
  ['query', 'show-query'],
  ['tree', 'show-tree'],
  ['depth', 'show-depth'],
  ['no-points', 'hide-points'],
  ['predict', 'predict-switch'],
  ['nearest', 'show-nearest'],
];

// The largest drawing a link holds, and the bounds that keep a bad link cheap to refuse: its
// moves' text in the address, and that text once decompressed.
const MAX_LINK_MOVES = 10000;
const MAX_ENCODED_LENGTH = 1 << 20;
const MAX_DECODED_BYTES = 4 << 20;

// eslint-disable-next-line no-unused-vars
function bindLinks({ program, textAt, putFile, oneFileAtATime, show, timeline, explore,
                     isFailed }) {
  const copyLink = document.getElementById('copy-link');
  const status = document.getElementById('link-status');
  const views = new Map(VIEWS.map(([name, id]) => [name, document.getElementById(id)]));

  // The last moves put in an address, and their encoding.
  let encoded = { text: '', value: '' };
  let pending = null;  // the timer of the next address
  let opening = false;  // while a link opens, the address is not rewritten
  let statusAddress = null;  // the address that the status of "Copy link" speaks of

  const describe = (text) => JSON.stringify(text.length > 40 ? text.slice(0, 40) + '…' : text);

  // -------------------------------------------------------------------------------------------
  // Reading an address

  class LinkError extends Error {}

  // The parts of a fragment, checked: every name known and given once, the move a whole
  // number, the views known. Throws LinkError with what is wrong.
  function parse(fragment) {
    const params = new URLSearchParams(fragment);
    const seen = new Set();
    for (const name of params.keys()) {
      if (!['example', 'moves', 'move', 'show', 'capacity', 'size'].includes(name)) {
        throw new LinkError('it names ' + describe(name) + ', which the page does not know');
      }
      if (seen.has(name)) {
        throw new LinkError('it gives ' + name + ' twice');
      }
      seen.add(name);
    }
    const link = { example: params.get('example'), moves: params.get('moves'), move: null,
                   show: [], settings: { ...EXPLORE_DEFAULTS } };
    if (link.example !== null && link.moves !== null) {
      throw new LinkError('it names both an example and moves of its own');
    }
    if (link.example !== null && !/^[a-z0-9-]{1,64}$/.test(link.example)) {
      throw new LinkError('there is no example ' + describe(link.example));
    }
    if (link.moves !== null && link.moves.length > MAX_ENCODED_LENGTH) {
      throw new LinkError('its moves are far more than a link holds (at most ' +
                          MAX_LINK_MOVES.toLocaleString('en') + ' moves)');
    }
    if (params.has('move')) {
      const move = params.get('move');
      if (!/^[0-9]{1,9}$/.test(move)) {
        throw new LinkError('move ' + describe(move) + ' is not a move number');
      }
      link.move = Number(move);
    }
    if (params.has('capacity')) {
      const capacity = wholeNumberIn(params.get('capacity'), EXPLORE_LIMITS.capacity);
      if (capacity === null) {
        throw new LinkError('capacity ' + describe(params.get('capacity')) +
                            ' is not a whole number from 1 to 8');
      }
      link.settings.capacity = capacity;
    }
    if (params.has('size')) {
      const size = /^([0-9]{1,4})x([0-9]{1,4})$/.exec(params.get('size'));
      const width = size && wholeNumberIn(size[1], EXPLORE_LIMITS.width);
      const height = size && wholeNumberIn(size[2], EXPLORE_LIMITS.height);
      if (width === null || height === null) {
        throw new LinkError('size ' + describe(params.get('size')) + ' is not a search box ' +
                            'WxH from 1x1 to 641x481');
      }
      link.settings.width = width;
      link.settings.height = height;
    }
    if (params.has('show') && params.get('show') !== '') {
      for (const name of params.get('show').split(',')) {
        if (!views.has(name)) {
          throw new LinkError('it shows ' + describe(name) + ', which is no view of the page (' +
                              [...views.keys()].join(', ') + ')');
        }
        link.show.push(name);
      }
    }
    return link;
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) {
      throw new LinkError('its moves are not base64url text');
    }
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, (c) => c.charCodeAt(0));
  }

  function toBase64Url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    }
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // Reads a stream whole, refusing more than `limit` bytes.
  async function readAll(stream, limit, tooMuch) {
    const reader = stream.getReader();
    const pieces = [];
    let size = 0;
    for (let piece = await reader.read(); !piece.done; piece = await reader.read()) {
      size += piece.value.length;
      if (size > limit) {
        reader.cancel().catch(() => {});
        throw new LinkError(tooMuch);
      }
      pieces.push(piece.value);
    }
    const bytes = new Uint8Array(size);
    let offset = 0;
    for (const piece of pieces) {
      bytes.set(piece, offset);
      offset += piece.length;
    }
    return bytes;
  }

  async function decompress(text) {
    const bytes = fromBase64Url(text);
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    try {
      return await readAll(stream, MAX_DECODED_BYTES,
                           'its moves are far more than a link holds (at most ' +
                           MAX_LINK_MOVES.toLocaleString('en') + ' moves)');
    } catch (error) {
      if (error instanceof LinkError) {
        throw error;
      }
      throw new LinkError('its moves do not decompress');
    }
  }

  async function compress(text) {
    const stream = new Blob([new TextEncoder().encode(text)]).stream()
      .pipeThrough(new CompressionStream('deflate-raw'));
    return toBase64Url(await readAll(stream, Infinity, ''));
  }

  // Hands the program an event file and opens it at `move` (the last when null), unless the
  // user drew meanwhile and would rather keep that; throws its error.
  async function openText(fileName, bytes, move, maxMoves, stillMayReplace) {
    if (!stillMayReplace()) {
      throw new LinkError('you drew while it was read, and kept your drawing');
    }
    const nameSize = await putFile(fileName, bytes.length,
                                   (pointer) => program.HEAPU8.set(bytes, pointer));
    if (nameSize === null) {
      throw new LinkError('its drawing is too large to open here');
    }
    const error = program._drawOnMe_openAt(nameSize, move === null ? -1 : move, maxMoves);
    if (error) {
      throw new LinkError(textAt(error));
    }
  }

  async function fetchExample(name) {
    const names = await fetch('examples/index.txt').then((response) => response.text());
    if (!names.split('\n').includes(name)) {
      throw new LinkError('there is no example ' + describe(name));
    }
    const response = await fetch('examples/' + name + '.events');
    if (!response.ok) {
      throw new Error(response.status + ' ' + response.statusText);
    }
    return new Uint8Array(await response.arrayBuffer());
  }

  // Opens what the fragment names, or says why not and changes nothing.
  // `stillMayReplace` asks again, once the moves are read, when the user drew meanwhile.
  async function open(fragment, stillMayReplace = () => true) {
    if (isFailed()) {
      return;
    }
    opening = true;
    let refused = false;
    try {
      const link = parse(fragment);
      if (link.example !== null) {
        const bytes = await fetchExample(link.example);
        const file = link.example + '.events';
        await openText(file, bytes, link.move === null ? 0 : link.move, Number.MAX_SAFE_INTEGER,
                       stillMayReplace);
        if (link.move === null) {
          program._drawOnMe_togglePlay(performance.now() / 1000);  // as when chosen: it plays
        }
        timeline.shownExample(link.example);
      } else if (link.moves !== null) {
        const bytes = await decompress(link.moves);
        await openText('link', bytes, link.move, MAX_LINK_MOVES, stillMayReplace);
        timeline.opened();
      } else if (link.move !== null && link.move !== 0) {
        throw new LinkError('it names move ' + link.move + ' of no drawing');
      }
      explore.apply(link.settings);
      for (const [name, element] of views) {
        const on = link.show.includes(name);
        if (element.checked !== on && !element.disabled) {
          element.checked = on;
          element.dispatchEvent(new Event('change'));
        }
      }
      show('');
    } catch (error) {
      if (!(error instanceof LinkError)) {
        console.error('draw-on-me: ' + error);
      }
      show('This link cannot be opened: ' + ((error && error.message) || error));
      refused = true;
    } finally {
      opening = false;
      timeline.update();
    }
    if (refused) {
      // The address names what the page shows, not the link it could not open.
      await writeAddress();
    }
  }

  // -------------------------------------------------------------------------------------------
  // Writing the address

  // The fragment of the page as it is: its drawing (an example's name while its moves are the
  // example's, else its own moves, compressed), the move shown and the views on. Null when the
  // drawing is too large for a link.
  async function fragmentNow() {
    const params = new URLSearchParams();
    const count = program._drawOnMe_moveCount();
    const example = timeline.currentExample();
    if (count > 0) {
      if (example.name && count === example.count &&
          textAt(program._drawOnMe_movesText()) === example.text) {
        params.set('example', example.name);
      } else if (count > MAX_LINK_MOVES) {
        return null;
      } else {
        const text = textAt(program._drawOnMe_movesText());
        if (text !== encoded.text) {
          encoded = { text, value: await compress(text) };
        }
        params.set('moves', encoded.value);
      }
      params.set('move', String(program._drawOnMe_position()));
    }
    // A switch that is checked but disabled (hiding the points without depth shading) is no
    // view in effect.
    const on = [...views].filter(([, element]) => element.checked && !element.disabled)
      .map(([viewName]) => viewName);
    if (on.length) {
      params.set('show', on.join(','));
    }
    const settings = explore.settings();
    if (settings.capacity !== EXPLORE_DEFAULTS.capacity) {
      params.set('capacity', String(settings.capacity));
    }
    if (settings.width !== EXPLORE_DEFAULTS.width || settings.height !== EXPLORE_DEFAULTS.height) {
      params.set('size', settings.width + 'x' + settings.height);
    }
    // Commas of the list as they are, readable.
    return params.toString().replace(/%2C/g, ',');
  }

  async function writeAddress() {
    pending = null;
    if (opening || isFailed()) {
      return;
    }
    const fragment = await fragmentNow();
    const base = location.pathname + location.search;
    const address = fragment ? base + '#' + fragment : base;
    if (address !== location.pathname + location.search + location.hash) {
      history.replaceState(history.state, '', address);
    }
    // What "Copy link" said holds for the address it copied, not for a later one.
    if (address !== statusAddress) {
      status.textContent = '';
      statusAddress = null;
    }
    return fragment;
  }

  // At most a few addresses a second however fast the drawing changes: browsers limit how
  // often a page may replace its address.
  function changed() {
    if (pending === null && !opening) {
      pending = setTimeout(() => {
        writeAddress().catch((error) => console.error('draw-on-me: ' + error));
      }, 250);
    }
  }

  copyLink.addEventListener('click', async () => {
    clearTimeout(pending);
    const fragment = await writeAddress();
    statusAddress = location.pathname + location.search + location.hash;
    if (fragment === null) {
      status.textContent = 'This drawing has ' +
        program._drawOnMe_moveCount().toLocaleString('en') + ' moves; a link holds at most ' +
        MAX_LINK_MOVES.toLocaleString('en') + '. Use "Save moves" to share it as a file.';
      return;
    }
    try {
      await navigator.clipboard.writeText(location.href);
      status.textContent = 'Link copied: it opens this move of this drawing.';
    } catch (error) {
      status.textContent = 'The link is the page\'s address; copying it was not allowed here.';
    }
  });
  for (const element of views.values()) {
    element.addEventListener('change', changed);
  }

  // A link typed or pasted while the page is open.
  window.addEventListener('hashchange', () => {
    const mayReplace = timeline.askToReplace();
    if (mayReplace) {
      oneFileAtATime(() => open(location.hash.slice(1), mayReplace));
    }
  });

  copyLink.disabled = false;
  if (location.hash.length > 1) {
    oneFileAtATime(() => open(location.hash.slice(1)));
  }
  return { changed };
}
