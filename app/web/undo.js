// "Undo stroke", "Redo" and "Clear": bind the buttons to the program's timeline, which keeps
// the strokes and what can be redone (app/timeline/strokes.h). A stroke ends when the pointer's
// buttons go up, which no move reports: the page's pointerup says so to the program, so that
// two touches with no move between them stay two strokes.
'use strict';

// eslint-disable-next-line no-unused-vars
function bindUndo({ program, timeline, isFailed }) {
  const undo = document.getElementById('undo-stroke');
  const redo = document.getElementById('redo-stroke');
  const clear = document.getElementById('clear-drawing');

  // Each button is on when it has something to do.
  function update() {
    const failed = isFailed();
    undo.disabled = failed || program._drawOnMe_canUndo() !== 1;
    redo.disabled = failed || program._drawOnMe_canRedo() !== 1;
    clear.disabled = failed || (program._drawOnMe_moveCount() === 0 && redo.disabled);
  }

  function act(call) {
    if (!isFailed()) {
      call();
    }
    timeline.update();
    update();
  }

  undo.addEventListener('click', () => act(() => program._drawOnMe_undoStroke()));
  redo.addEventListener('click', () => act(() => program._drawOnMe_redoStroke()));
  // Nothing the user drew is lost unasked.
  clear.addEventListener('click', () => {
    if (program._drawOnMe_hasUnsavedDrawing() !== 1 ||
        window.confirm('Clear the drawing? Its moves have not been saved ("Save moves").')) {
      act(() => program._drawOnMe_clear());
      timeline.cleared();
    }
  });

  // Anywhere on the page: a drag that left the canvas may end outside it.
  const buttonsUp = (event) => {
    if (event.isPrimary && (event.buttons & 7) === 0) {
      program._drawOnMe_buttonUp();
    }
  };
  window.addEventListener('pointerup', buttonsUp);
  window.addEventListener('pointercancel', buttonsUp);

  update();
  return { update };
}
