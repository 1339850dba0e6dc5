// The page around the program: passes each pointer move over the canvas to it (a mouse's, a
// pen's, one finger's), shows its picture once per frame with the tree's figures and the move
// shown explained beside it, switches the view of the query's work, describes the drawing for
// screen readers when it rests, and saves and opens pictures and moves; timeline.js binds the
// timeline's controls and the examples, undo.js Undo stroke, Redo and Clear, look.js looking
// without drawing, moments.js the ways to find a move, links.js the page's address,
// predict.js the Predict mode, tree_view.js the tree view and explore.js the other settings to
// try. The program itself is the WebAssembly module made by createDrawOnMe() (draw-on-me.js); it calls back requestFrame() on every Refresh and
// showRunTimeError() when a handler fails. The service worker keeps the page's files for use
// offline.
'use strict';

(() => {
  const canvas = document.getElementById('form');
  const context = canvas.getContext('2d', { alpha: false });
  const message = document.getElementById('message');
  const savePicture = document.getElementById('save-picture');
  const saveMoves = document.getElementById('save-moves');
  const openMoves = document.getElementById('open-moves');
  const movesFile = document.getElementById('moves-file');
  const showQuery = document.getElementById('show-query');
  const explanationTitle = document.getElementById('explanation-title');
  const explanationText = document.getElementById('explanation-text');
  const lookWords = document.getElementById('look-words');
  const figures = new Map(Array.from(document.querySelectorAll('[data-figure]'),
                                     (element) => [element.dataset.figure, element]));

  // How long the drawing must rest before its description is brought up to date.
  const restMilliseconds = 500;

  let program = null;
  let timeline = null;  // the timeline's controls (timeline.js)
  let moments = null;   // finding a move (moments.js)
  let links = null;     // the page's address (links.js)
  let treeView = null;  // the tree view and the depth switches (tree_view.js)
  // The other controls bound beside (undo.js, look.js, predict.js), each with update().
  let bound = [];
  let failed = false;
  let framePending = false;
  // Files go through the program's buffer one at a time: one still being read keeps it.
  let fileTurn = Promise.resolve();
  let restTimer;
  let shownExplanation = '';

  function show(text) {
    message.textContent = text;
  }

  // Puts the surface's pixels on the canvas: the program writes them as canvas bytes, so this
  // is one copy, at most once a frame however many cycles ran.
  function showFrame() {
    framePending = false;
    if (timeline) {
      timeline.update();
      moments.update();
      links.changed();
    }
    bound.forEach((controls) => controls.update());
    const pointer = program._drawOnMe_canvasPixels();
    const bytes = new Uint8ClampedArray(program.HEAPU8.buffer, pointer,
                                        canvas.width * canvas.height * 4);
    context.putImageData(new ImageData(bytes, canvas.width, canvas.height), 0, 0);
    showFigures();
    if (treeView) {
      treeView.update();
    }
  }

  // The figures and the explanation as the program gives them, a line each, "name<TAB>text":
  // each figure goes to its element, the "explain" lines to the explanation (its title, then a
  // paragraph each). Only what changed is written, and nothing is announced: a screen reader
  // reads them when it comes to them.
  function showFigures() {
    const explanation = [];
    const look = [];
    for (const line of textAt(program._drawOnMe_panelText()).split('\n')) {
      const tab = line.indexOf('\t');
      const [name, text] = [line.slice(0, tab), line.slice(tab + 1)];
      if (name === 'explain') {
        explanation.push(text);
      } else if (name === 'look') {
        look.push(text);
      } else if (figures.has(name) && figures.get(name).textContent !== text) {
        figures.get(name).textContent = text;
      }
    }
    // What the pointer finds, said apart from the move: a sentence, or nothing after a move.
    const lookText = look.join(' ');
    if (lookWords.textContent !== lookText) {
      lookWords.textContent = lookText;
      lookWords.hidden = lookText === '';
    }
    if (explanation.join('\n') !== shownExplanation) {
      shownExplanation = explanation.join('\n');
      explanationTitle.textContent = explanation[0] || '';
      explanationText.replaceChildren(...explanation.slice(1).map((sentence) => {
        const paragraph = document.createElement('p');
        paragraph.textContent = sentence;
        return paragraph;
      }));
    }
  }

  const plural = (count, noun) => count + ' ' + noun + (count === 1 ? '' : 's');

  // The canvas's text alternative: what the drawing shows, in numbers.
  function describe() {
    const points = program._drawOnMe_pointCount();
    const nodes = program._drawOnMe_nodeCount();
    canvas.setAttribute('aria-label', 'Drawing: ' + plural(points, 'point') +
                        ' stored in a quadtree of ' + plural(nodes, 'node') +
                        (failed ? '; the drawing has stopped' : ''));
  }

  // A screen reader reads the description when it wants; changing it on every move would
  // only make work, so it changes once the drawing has rested.
  function describeAtRest() {
    clearTimeout(restTimer);
    restTimer = setTimeout(describe, restMilliseconds);
  }

  const page = {
    requestFrame() {
      if (!framePending) {
        framePending = true;
        requestAnimationFrame(showFrame);
      }
      describeAtRest();
    },
    // As the window reports it: the error's text, on the page and on the console. The page
    // takes no more moves.
    showRunTimeError(text) {
      failed = true;
      console.error('draw-on-me: ' + text);
      show(text);
      canvas.classList.add('stopped');
      openMoves.disabled = true;
      showQuery.disabled = true;
      if (treeView) {
        treeView.stop();
      }
      if (timeline) {
        setTimeout(timeline.update);  // the timeline's controls stop too
      }
      setTimeout(() => bound.forEach((controls) => controls.update()));
      describeAtRest();
    },
  };

  // The text the program left at `pointer`, up to its NUL.
  function textAt(pointer) {
    const heap = program.HEAPU8;
    return new TextDecoder().decode(heap.subarray(pointer, heap.indexOf(0, pointer)));
  }

  // Buttons as the window gives them: left 1, right 2, middle 4 (the bits of `buttons`).
  const buttonOf = (event) => event.buttons & 7;
  const shiftOf = (event) =>
    (event.shiftKey ? 1 : 0) + (event.ctrlKey ? 2 : 0) + (event.altKey ? 4 : 0);

  // Every position the browser reports becomes a move, including those it merged into this
  // event. A button pressed or released during a drag arrives as a move event without
  // motion (its `button` names the button); like a press in the window, it is not a move.
  // A finger on the canvas is the left button held; of several fingers only the first draws.
  //
  // The canvas's box on the screen is the client area at whatever size the page shows it:
  // a position in the box maps to client pixels by the box's scale (exactly 1 at the natural
  // size), and the program takes the result as a Single. So a drag gives the same points at
  // every scale.
  function onPointerMove(event) {
    if (failed || event.button !== -1 || !event.isPrimary) {
      return;
    }
    const box = canvas.getBoundingClientRect();
    const scaleX = canvas.width / box.width;
    const scaleY = canvas.height / box.height;
    const merged = event.getCoalescedEvents ? event.getCoalescedEvents() : [];
    for (const move of merged.length > 0 ? merged : [event]) {
      program._drawOnMe_mouseMove(buttonOf(move), shiftOf(move),
                                  (move.clientX - box.left) * scaleX,
                                  (move.clientY - box.top) * scaleY);
      if (failed) {
        return;
      }
    }
  }

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // Hands the program a file of `size` bytes: its name's UTF-8 bytes, then its content, which
  // `fill(pointer)` writes there. Gives the name's size, or null when the program has no room
  // for the file, before any of it is read.
  async function putFile(fileName, size, fill) {
    const name = new TextEncoder().encode(fileName);
    const pointer = program._drawOnMe_buffer(name.length + size);
    if (!pointer) {
      return null;
    }
    program.HEAPU8.set(name, pointer);
    try {
      await fill(pointer + name.length);
    } catch (error) {
      program._drawOnMe_buffer(0);  // the room is given back
      throw error;
    }
    return name.length;
  }

  // Runs `task` (async) once every file handed in before has been dealt with.
  function oneFileAtATime(task) {
    const result = fileTurn.then(task);
    fileTurn = result.catch(() => {});
    return result;
  }

  // Reads a file straight into the program's buffer, piece by piece.
  async function readInto(file, pointer) {
    const end = pointer + file.size;
    const reader = file.stream().getReader();
    let offset = pointer;
    for (let piece = await reader.read(); !piece.done; piece = await reader.read()) {
      if (offset + piece.value.length > end) {
        throw new Error('the file grew while it was read');
      }
      // The heap may have grown while the piece was read: its view is taken anew.
      program.HEAPU8.set(piece.value, offset);
      offset += piece.value.length;
    }
    if (offset !== end) {
      throw new Error('the file shrank while it was read');
    }
  }

  // A failure shows its reason and changes nothing: the picture, the moves and the saved moves
  // stay as they were.
  async function open(file, stillMayReplace) {
    const nameSize = await putFile(file.name, file.size, (pointer) => readInto(file, pointer));
    if (nameSize === null) {
      show(file.name + ': too large to open here (' + file.size + ' bytes)');
      return;
    }
    if (!stillMayReplace()) {
      program._drawOnMe_buffer(0);  // the room is given back
      show(file.name + ' was not opened: your drawing stays.');
      return;
    }
    const error = program._drawOnMe_openMoves(nameSize);
    if (!failed) {
      show(error ? textAt(error) : '');
      if (!error) {
        timeline.opened();
      }
    }
    timeline.update();
    describeAtRest();
  }

  // Pixels stay sharp while the screen shows the canvas larger than its pixels; smaller, the
  // browser's smoothing keeps one-pixel lines from dropping out.
  function fitPixels() {
    const shown = canvas.getBoundingClientRect().width * window.devicePixelRatio;
    canvas.classList.toggle('upscaled', shown >= canvas.width);
  }

  // After one visit the page works offline. Browsers offer workers only to secure pages:
  // https, or http on this machine.
  function keepForOffline() {
    if ('serviceWorker' in navigator) {
      navigator.serviceWorker.register('service-worker.js').catch((error) => {
        console.error('draw-on-me: ' + error);
        show('The page cannot be kept for use offline: ' + error.message);
      });
    }
  }

  function start(module) {
    program = module;
    if (!program._drawOnMe_load()) {
      return;
    }
    showFrame();
    describe();
    // A drag that leaves the canvas goes on sending its moves, as the window's mouse grab.
    canvas.addEventListener('pointerdown', (event) => {
      if (event.isPrimary) {
        canvas.setPointerCapture(event.pointerId);
      }
    });
    canvas.addEventListener('pointermove', onPointerMove);
    // The right button draws, so it opens no menu.
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());

    savePicture.addEventListener('click', () =>
      canvas.toBlob((blob) => download(blob, 'drawing.png'), 'image/png'));
    saveMoves.addEventListener('click', () => {
      const text = textAt(program._drawOnMe_savedMoves());
      download(new Blob([text], { type: 'text/plain' }), 'moves.events');
    });
    // Asked when the button is pressed, before the file is chosen; a file chosen otherwise
    // (dropped on the chooser) is asked about when it comes.
    let stillMayReplace = null;
    openMoves.addEventListener('click', () => {
      stillMayReplace = timeline.askToReplace();
      if (stillMayReplace) {
        movesFile.click();
      }
    });
    movesFile.addEventListener('change', () => {
      const file = movesFile.files[0];
      movesFile.value = '';  // the same file may be opened again
      const mayReplace = stillMayReplace || (file && timeline.askToReplace());
      stillMayReplace = null;
      if (file && mayReplace) {
        oneFileAtATime(() => open(file, mayReplace))
          .catch((error) =>
            show('Cannot read ' + file.name + ': ' + ((error && error.message) || error)));
      }
    });
    // Off when the page opens; switched, the program draws the last picture again with the
    // query's work or without it.
    showQuery.checked = false;
    showQuery.addEventListener('change', () =>
      program._drawOnMe_setShowQuery(showQuery.checked ? 1 : 0));
    for (const control of [savePicture, saveMoves, openMoves, showQuery]) {
      control.disabled = false;
    }
    treeView = bindTreeView({ program, textAt, isFailed: () => failed });
    timeline = bindTimeline({ program, textAt, putFile, oneFileAtATime, show, isFailed: () => failed });
    moments = bindMoments({ program, show, isFailed: () => failed, update: timeline.update });
    const explore = bindExplore({ program, show, isFailed: () => failed });
    links = bindLinks({ program, textAt, putFile, oneFileAtATime, show, timeline, explore,
                        isFailed: () => failed });
    bindDrawKeys({ program, canvas, isFailed: () => failed });
    bound = [explore,
             bindUndo({ program, timeline, isFailed: () => failed }),
             bindLook({ program, canvas, isFailed: () => failed }),
             bindPredict({ program, textAt, canvas, afterAction: () => timeline.update(),
                           isFailed: () => failed })];
  }

  fitPixels();
  new ResizeObserver(fitPixels).observe(canvas);
  keepForOffline();
  createDrawOnMe({ page }).then(start, (error) => {
    console.error('draw-on-me: ' + error);
    show('The program could not be loaded: ' + error);
  });
})();
