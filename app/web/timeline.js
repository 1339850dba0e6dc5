// The timeline's controls and keys, and the examples: binds them to the program's timeline,
// which keeps the moves, the move shown and the playing (app/timeline). Nothing is decided
// here but which call a control makes and what the controls show.
//
// Keys, when no text field, list or slider has the focus (those keep their own keys): Space
// plays or pauses (on a focused button it presses the button instead), Left and Right step,
// Home and End go to the first and the last move. The slider moves itself with the same keys.
'use strict';

// eslint-disable-next-line no-unused-vars
function bindTimeline({ program, textAt, putFile, oneFileAtATime, show, isFailed }) {
  const playButton = document.getElementById('play');
  const stepBack = document.getElementById('step-back');
  const stepForward = document.getElementById('step-forward');
  const speed = document.getElementById('speed');
  const slider = document.getElementById('position');
  const positionText = document.getElementById('position-text');
  const examples = document.getElementById('examples');
  const description = document.getElementById('example-description');
  const controls = [playButton, stepBack, stepForward, speed, slider, examples];

  const now = () => performance.now() / 1000;
  let ticking = false;
  let wantedMove = null;  // the slider's move, gone to at the next frame
  let chosen = '';  // the example shown, '' for a drawing of one's own
  let chosenMoves = { count: -1, text: '' };  // the example's moves as it opened

  // What the controls show: the move shown, the moves there are, playing or not.
  function update() {
    const position = program._drawOnMe_position();
    const count = program._drawOnMe_moveCount();
    slider.max = String(count);
    if (wantedMove === null) {
      slider.value = String(position);
    }
    positionText.textContent = 'move ' + position + ' of ' + count;
    const playing = program._drawOnMe_playing() === 1;
    playButton.textContent = playing ? 'Pause' : 'Play';
    playButton.setAttribute('aria-pressed', playing ? 'true' : 'false');
    if (isFailed()) {
      for (const control of controls) {
        control.disabled = true;
      }
    }
    if (playing) {
      keepTicking();
    }
  }

  // While playing, each display frame shows the move that is due by the page's clock.
  function keepTicking() {
    if (!ticking) {
      ticking = true;
      requestAnimationFrame(() => {
        ticking = false;
        program._drawOnMe_tick(now());
        update();
      });
    }
  }

  // Runs a control's call unless the program has stopped, then shows where it left the
  // timeline.
  function act(call) {
    if (!isFailed()) {
      call();
    }
    update();
  }

  const togglePlay = () => act(() => program._drawOnMe_togglePlay(now()));
  const goTo = (move) => act(() => program._drawOnMe_goTo(move));
  const back = () => act(() => program._drawOnMe_stepBack());
  const forward = () => act(() => program._drawOnMe_stepForward());
  const setSpeed = () => act(() => program._drawOnMe_setSpeed(Number(speed.value), now()));

  playButton.addEventListener('click', togglePlay);
  stepBack.addEventListener('click', back);
  stepForward.addEventListener('click', forward);
  speed.addEventListener('change', setSpeed);
  // A slider dragged over a long drawing reports more moves than frames: only the last one
  // of a frame is drawn.
  slider.addEventListener('input', () => {
    const pending = wantedMove !== null;
    wantedMove = Number(slider.value);
    if (!pending) {
      requestAnimationFrame(() => {
        const move = wantedMove;
        wantedMove = null;
        goTo(move);
      });
    }
  });

  document.addEventListener('keydown', (event) => {
    if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey ||
        event.target.closest('input, select, textarea, [contenteditable]')) {
      return;
    }
    const keys = {
      ' ': event.target.closest('button, a, summary') ? null : togglePlay,
      ArrowLeft: back,
      ArrowRight: forward,
      Home: () => goTo(0),
      End: () => goTo(program._drawOnMe_moveCount()),
    };
    const action = keys[event.key];
    if (action) {
      event.preventDefault();
      action();
    }
  });

  // Replacing the moves loses what the user drew since they were opened or saved: only when
  // the user says so. A file or an example is read while the canvas still takes moves, so the
  // answer is asked for again, once it has been read, when the user drew meanwhile: gives
  // null when the user says no, else the check to make then.
  function askToReplace() {
    if (program._drawOnMe_hasUnsavedDrawing() === 1 &&
        !window.confirm('Replace your drawing? Its moves have not been saved ("Save moves").')) {
      return null;
    }
    const drawn = program._drawOnMe_drawnMoves();
    return () => program._drawOnMe_drawnMoves() === drawn ||
      window.confirm('Replace your drawing? You drew while the file was read, and those ' +
                     'moves have not been saved ("Save moves").');
  }

  // The examples, in the order of examples/index.txt; each is labelled by its file's name.
  const labelOf = (name) => {
    const words = name.replace(/-/g, ' ');
    return words.charAt(0).toUpperCase() + words.slice(1);
  };

  async function listExamples() {
    const response = await fetch('examples/index.txt');
    if (!response.ok) {
      throw new Error(response.status + ' ' + response.statusText);
    }
    for (const name of (await response.text()).split('\n').filter((line) => line)) {
      examples.add(new Option(labelOf(name), name));
    }
  }

  async function openExample(name, stillMayReplace) {
    const file = name + '.events';
    const response = await fetch('examples/' + file);
    if (!response.ok) {
      throw new Error(response.status + ' ' + response.statusText);
    }
    const content = new Uint8Array(await response.arrayBuffer());
    const nameSize = await putFile(file, content.length,
                                   (pointer) => program.HEAPU8.set(content, pointer));
    if (nameSize === null) {
      throw new Error('too large to open here (' + content.length + ' bytes)');
    }
    if (!stillMayReplace()) {
      program._drawOnMe_buffer(0);  // the room is given back
      show('The example was not opened: your drawing stays.');
      examples.value = chosen;
      update();
      return;
    }
    const error = program._drawOnMe_openExample(nameSize, now());
    if (isFailed()) {
      return;
    }
    if (error) {
      show(textAt(error));
      examples.value = chosen;
    } else {
      show('');
      shownExample(name);
    }
    update();
  }

  // The example `name` is the drawing now: the list shows it with its description, and the
  // keys work at once (the focus leaves the list for the Play button).
  function shownExample(name) {
    chosen = name;
    // The example's own moves, taken now: a link names the example only while the moves are
    // still these, whatever the user draws before the address is next written.
    chosenMoves = { count: program._drawOnMe_moveCount(),
                    text: textAt(program._drawOnMe_movesText()) };
    examples.value = name;
    description.textContent = textAt(program._drawOnMe_description());
    playButton.focus({ preventScroll: true });
  }

  examples.addEventListener('change', () => {
    const name = examples.value;
    const stillMayReplace = name && !isFailed() ? askToReplace() : null;
    if (!stillMayReplace) {
      examples.value = chosen;
      return;
    }
    oneFileAtATime(() => openExample(name, stillMayReplace)).catch((error) => {
      examples.value = chosen;
      show('Cannot read the example ' + name + ': ' + error.message);
    });
  });

  for (const control of controls) {
    control.disabled = false;
  }
  listExamples().catch((error) => show('Cannot list the examples: ' + error.message));
  setSpeed();

  return {
    update,
    askToReplace,
    shownExample,
    // The example chosen last ('' after an opened file or a link's own moves), with its moves
    // as it opened.
    currentExample: () => ({ name: chosen, ...chosenMoves }),
    // An empty drawing is no example.
    cleared() {
      chosen = '';
      examples.value = '';
      description.textContent = '';
    },
    // An opened file is no example: the list shows none, the file's own description shows, and
    // the keys work at once.
    opened() {
      chosen = '';
      examples.value = '';
      description.textContent = textAt(program._drawOnMe_description());
      playButton.focus({ preventScroll: true });
    },
  };
}
