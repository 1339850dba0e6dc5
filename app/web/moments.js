// Finding a move: the slider's marks at the moves that split a node (at most MOST_MARKS), the buttons and keys that
// go to the previous or next split and to the previous or next move that stores a point, and a
// field that goes to a move by its number. Which moves split or store is the program's to say
// (app/timeline/moments.h); nothing here is worked out but which call a control makes.
//
// Keys, when no text field, list or slider has the focus: Page Up and Page Down go to the
// previous and next split, Shift+Left and Shift+Right to the previous and next stored point.
'use strict';

// eslint-disable-next-line no-unused-vars
function bindMoments({ program, show, isFailed, update }) {
  const previousSplit = document.getElementById('previous-split');
  const nextSplit = document.getElementById('next-split');
  const previousStored = document.getElementById('previous-stored');
  const nextStored = document.getElementById('next-stored');
  const goToForm = document.getElementById('go-to-form');
  const goToField = document.getElementById('go-to');
  const goToButton = document.getElementById('go-to-button');
  const marks = document.getElementById('split-marks');
  const controls = [previousSplit, nextSplit, previousStored, nextStored, goToField, goToButton];

  // The marks shown: the split moves' count and the moves there are when they were made.
  let marked = '';
  // The most marks the slider shows. A large drawing splits thousands of times, far more than
  // the slider has pixels, and every mark costs each repaint of the slider (a frame of playing,
  // a drag): beyond this, one mark for each stretch of the slider that holds a split, its first.
  // The buttons and keys still go to every split.
  const MOST_MARKS = 200;

  function marksOf(splits, moves) {
    if (splits.length <= MOST_MARKS) {
      return splits;
    }
    const kept = [];
    let lastStretch = -1;
    for (const move of splits) {
      const stretch = Math.floor(move * MOST_MARKS / (moves + 1));
      if (stretch !== lastStretch) {
        kept.push(move);
        lastStretch = stretch;
      }
    }
    return kept;
  }

  function act(call) {
    if (!isFailed()) {
      call();
    }
    update();
  }

  const toPreviousSplit = () => act(() => program._drawOnMe_previousSplit());
  const toNextSplit = () => act(() => program._drawOnMe_nextSplit());
  const toPreviousStored = () => act(() => program._drawOnMe_previousStored());
  const toNextStored = () => act(() => program._drawOnMe_nextStored());
  previousSplit.addEventListener('click', toPreviousSplit);
  nextSplit.addEventListener('click', toNextSplit);
  previousStored.addEventListener('click', toPreviousStored);
  nextStored.addEventListener('click', toNextStored);

  // A move by its number: whole numbers from 0 to the last move; anything else says so.
  goToForm.addEventListener('submit', (event) => {
    event.preventDefault();
    const text = goToField.value.trim();
    const count = program._drawOnMe_moveCount();
    if (!/^[0-9]{1,9}$/.test(text) || Number(text) > count) {
      // Said in the page's messages, as text, with the field marked: a browser's own bubble
      // for a field's error shows only for a moment, or not at all.
      const quoted = JSON.stringify(text.length > 20 ? text.slice(0, 20) + '…' : text);
      show('There is no move ' + quoted + ': give a whole number from 0 to ' + count + '.');
      goToField.setAttribute('aria-invalid', 'true');
      return;
    }
    goToField.removeAttribute('aria-invalid');
    show('');
    act(() => program._drawOnMe_goTo(Number(text)));
  });
  goToField.addEventListener('input', () => goToField.removeAttribute('aria-invalid'));

  // Before the timeline's own keys, which step on Left and Right with or without Shift. The
  // drawing and the tree keep their own keys while they have the focus (look.js moves its
  // cursor with them, tree_view.js its choice), so a key never acts twice.
  document.addEventListener('keydown', (event) => {
    if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey ||
        event.target.closest('input, select, textarea, [contenteditable], [role="tree"], ' +
                             'canvas.look-keys, canvas.draw-keys')) {
      return;
    }
    const keys = {
      PageUp: toPreviousSplit,
      PageDown: toNextSplit,
      ArrowLeft: event.shiftKey ? toPreviousStored : null,
      ArrowRight: event.shiftKey ? toNextStored : null,
    };
    const action = keys[event.key];
    if (action) {
      event.preventDefault();
      action();
    }
  }, { capture: true });

  // The split moves as the program keeps them: size_t values, 32 bits in WebAssembly.
  function splitMoves() {
    const count = program._drawOnMe_splitCount();
    const pointer = program._drawOnMe_splitMoves();
    return Array.from(new Uint32Array(program.HEAPU8.buffer, pointer, count));
  }

  // The slider's marks, made again only when the splits or the moves changed.
  function update_() {
    const count = program._drawOnMe_splitCount();
    const last = count ? new Uint32Array(program.HEAPU8.buffer, program._drawOnMe_splitMoves(),
                                         count)[count - 1] : 0;
    const moves = program._drawOnMe_moveCount();
    const key = count + '/' + last + '/' + moves;
    if (key !== marked) {
      marked = key;
      marks.replaceChildren(...marksOf(splitMoves(), moves)
        .map((move) => new Option('', String(move))));
    }
    if (isFailed()) {
      for (const control of controls) {
        control.disabled = true;
      }
    }
  }

  for (const control of controls) {
    control.disabled = false;
  }
  return { update: update_, splitMoves };
}
