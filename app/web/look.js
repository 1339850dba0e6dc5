// "Look without drawing": while the switch is on, the pointer's moves (a mouse's, a finger's,
// a pen's) show the points near them and store nothing, and with the drawing focused the arrow
// keys move a cursor that the query follows, 1 pixel a press or 10 with Shift; the timeline's
// Left and Right keys then work only while something else has the focus. The program keeps the
// cursor and draws it, with its legend, only while looking.
'use strict';

// eslint-disable-next-line no-unused-vars
function bindLook({ program, canvas, isFailed }) {
  const lookSwitch = document.getElementById('look-mode');
  const directions = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  const shiftStep = 10;

  // Off when the page opens.
  lookSwitch.checked = false;
  lookSwitch.addEventListener('change', () => {
    const on = lookSwitch.checked;
    canvas.classList.toggle('look-keys', on);  // the timeline's keys leave it alone
    if (!isFailed()) {
      program._drawOnMe_setLooking(on ? 1 : 0);
    }
  });

  canvas.addEventListener('keydown', (event) => {
    const direction = directions[event.key];
    if (!direction || !lookSwitch.checked || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    event.preventDefault();  // the timeline's keys and the page's scrolling leave it alone
    const step = event.shiftKey ? shiftStep : 1;
    if (!isFailed()) {
      program._drawOnMe_moveCursor(direction[0] * step, direction[1] * step);
    }
  });

  lookSwitch.disabled = false;
  return {
    update() {
      lookSwitch.disabled = isFailed();
    },
  };
}
