// Drawing without a pointer. The drawing is in the Tab order; while it has the focus from the
// keyboard and "Look without drawing" is off, the arrow keys move a cursor over it, 1 pixel a press or 10
// with Shift, and Space or Enter puts the pen down or lifts it (Escape lifts it, and so does
// leaving the drawing). Each step of the cursor is a move of the mouse cycle at the cursor,
// with the left button held while the pen is down: a stroke drawn by keys is the moves a
// mouse would have given, and replays to the same picture. The cursor is the page's mark over
// the canvas, never a pixel of the drawing. A press of the pointer that focuses the drawing
// leaves the keys to the timeline, as they were before the drawing took the focus.
'use strict';

// eslint-disable-next-line no-unused-vars
function bindDrawKeys({ program, canvas, isFailed }) {
  const cursor = document.getElementById('key-cursor');
  const penStatus = document.getElementById('pen-status');
  const lookSwitch = document.getElementById('look-mode');
  const directions = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  const shiftStep = 10;
  const LEFT_BUTTON = 1;

  // The cursor in client pixels, kept on the drawing; it starts at the centre.
  const where = { x: Math.floor(canvas.width / 2), y: Math.floor(canvas.height / 2) };
  let penDown = false;
  let keyFocus = false;  // the drawing has the focus from the keyboard

  const active = () => keyFocus && document.activeElement === canvas && !lookSwitch.checked;

  // The cursor over the canvas at whatever size the page shows the canvas, while the keys
  // draw; hidden otherwise.
  function place() {
    const shown = active();
    canvas.classList.toggle('draw-keys', shown);  // the timeline's keys leave it alone
    cursor.hidden = !shown;
    cursor.classList.toggle('pen-down', penDown);
    if (shown) {
      const scale = canvas.getBoundingClientRect().width / canvas.width;
      cursor.style.left = (canvas.offsetLeft + (where.x + 0.5) * scale) + 'px';
      cursor.style.top = (canvas.offsetTop + (where.y + 0.5) * scale) + 'px';
    }
  }

  function say() {
    penStatus.textContent = (penDown ? 'Pen down' : 'Pen up') + ' at ' + where.x + ', ' + where.y;
  }

  function setPen(down) {
    if (penDown !== down) {
      penDown = down;
      say();
    }
    place();
  }

  canvas.addEventListener('keydown', (event) => {
    if (!active() || event.altKey || event.ctrlKey || event.metaKey || isFailed()) {
      return;
    }
    const direction = directions[event.key];
    if (direction) {
      event.preventDefault();  // the timeline's keys and the page's scrolling leave it alone
      const step = event.shiftKey ? shiftStep : 1;
      where.x = Math.min(Math.max(where.x + direction[0] * step, 0), canvas.width - 1);
      where.y = Math.min(Math.max(where.y + direction[1] * step, 0), canvas.height - 1);
      program._drawOnMe_mouseMove(penDown ? LEFT_BUTTON : 0, 0, where.x, where.y);
      place();
      say();
    } else if (event.key === ' ' || event.key === 'Enter') {
      event.preventDefault();
      setPen(!penDown);
    } else if (event.key === 'Escape' && penDown) {
      event.preventDefault();
      setPen(false);
    }
  });
  // A pointer's press comes before the focus it gives; the keyboard's focus comes alone.
  let pressed = false;
  canvas.addEventListener('pointerdown', () => {
    pressed = true;
    keyFocus = false;
    place();
  }, true);
  // The drawing is in the Tab order unless a finger is the main pointer (then only while
  // looking): a browser moves a finger that lands just beside a focusable element onto it, so
  // a finger starting above the drawing to scroll the page would draw.
  const touchFirst = window.matchMedia('(pointer: coarse)');
  function setFocusable() {
    if (!touchFirst.matches || lookSwitch.checked) {
      canvas.tabIndex = 0;
    } else {
      canvas.removeAttribute('tabindex');
    }
  }
  touchFirst.addEventListener('change', setFocusable);
  lookSwitch.addEventListener('change', setFocusable);
  setFocusable();

  canvas.addEventListener('focus', () => {
    keyFocus = !pressed;
    pressed = false;
    place();
  });
  canvas.addEventListener('blur', () => {
    keyFocus = false;
    pressed = false;
    setPen(false);
  });
  lookSwitch.addEventListener('change', () => setPen(false));
  window.addEventListener('resize', place);
  place();
}
