// Predict, then see: binds the "Predict" switch, the question's choices, Skip and the drawing
// as an answer to the program's mode (app/predict), which decides when to ask, what, and what
// the answer was. Nothing is decided here but which call a control makes and what the
// question, the feedback and the score show.
//
// While a question is shown, a press on the drawing is no drawing: for a question about where
// the point goes it picks the box under it, and for any question its moves are ignored until
// the press ends (so that a tap that answers does not also draw).
'use strict';

// eslint-disable-next-line no-unused-vars
function bindPredict({ program, textAt, canvas, afterAction, isFailed }) {
  const toggle = document.getElementById('predict-switch');
  const panel = document.getElementById('predict-panel');
  const questionText = document.getElementById('question-text');
  const choices = document.getElementById('choices');
  const feedback = document.getElementById('predict-feedback');
  const score = document.getElementById('predict-score');

  const idleText = 'Questions come before the moves that matter: play or step forward.';
  let shownQuestion = '';     // the question's lines as last shown
  let ignoredPointer = null;  // the press that started while a question was shown

  // The mode's text as the program gives it, a line each, "name<TAB>text".
  function state() {
    const lines = { choice: [] };
    for (const line of textAt(program._drawOnMe_predictText()).split('\n')) {
      const tab = line.indexOf('\t');
      if (tab < 0) {
        continue;
      }
      const [name, text] = [line.slice(0, tab), line.slice(tab + 1)];
      if (name === 'choice') {
        lines.choice.push(text);
      } else {
        lines[name] = text;
      }
    }
    return lines;
  }

  function setText(element, text) {
    if (element.textContent !== text) {
      element.textContent = text;
    }
  }

  // Runs a call unless the program has stopped, then brings the page up to date. An answer
  // given with the keyboard leaves the focus on "Step forward", where the learner goes on.
  function act(call) {
    const answeredHere = choices.contains(document.activeElement);
    if (!isFailed()) {
      call();
    }
    afterAction();
    update();
    if (answeredHere && !choices.contains(document.activeElement)) {
      document.getElementById('step-forward').focus();
    }
  }

  function update() {
    if (isFailed()) {
      toggle.disabled = true;
      for (const button of choices.querySelectorAll('button')) {
        button.disabled = true;
      }
    }
    if (!toggle.checked) {
      return;
    }
    const now = state();
    setText(score, now.score || '0 of 0 right');
    setText(feedback, now.feedback || '');
    const key = now.question ? [now.move, now.question, ...now.choice].join('\n') : '';
    if (key === shownQuestion) {
      return;
    }
    shownQuestion = key;
    if (!now.question) {
      setText(questionText, idleText);
      choices.replaceChildren();
      return;
    }
    const hint = now.kind === 'box' ? ' Click or tap its box on the drawing, or choose below.' : '';
    setText(questionText, 'Question (move ' + now.move + '): ' + now.question + hint);
    const buttons = now.choice.map((text, index) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = text;
      button.addEventListener('click', () => act(() => program._drawOnMe_answer(index)));
      return button;
    });
    const skip = document.createElement('button');
    skip.type = 'button';
    skip.textContent = 'Skip';
    skip.addEventListener('click', () => act(() => program._drawOnMe_skipQuestion()));
    choices.replaceChildren(...buttons, skip);
    // The question stops the moves: it is brought into view, and when the focus was on the
    // timeline (Play, a step, the slider), it goes to the first choice, so that the keys answer.
    panel.scrollIntoView({ block: 'nearest' });
    const focused = document.activeElement;
    if (!focused || focused === document.body || focused.closest('#timeline')) {
      (buttons[0] || skip).focus({ preventScroll: true });
    }
  }

  // Before page.js sees the press: while a question is shown, a press answers (a box) or is
  // ignored, and so are its moves until it ends.
  canvas.addEventListener('pointerdown', (event) => {
    if (!toggle.checked || isFailed() || !event.isPrimary || !shownQuestion) {
      return;
    }
    event.stopImmediatePropagation();
    ignoredPointer = event.pointerId;
    if (state().kind === 'box') {
      const box = canvas.getBoundingClientRect();
      act(() => program._drawOnMe_answerAt((event.clientX - box.left) * canvas.width / box.width,
                                           (event.clientY - box.top) * canvas.height / box.height));
    }
  }, true);
  canvas.addEventListener('pointermove', (event) => {
    if (event.pointerId === ignoredPointer) {
      event.stopImmediatePropagation();
    }
  }, true);
  for (const type of ['pointerup', 'pointercancel']) {
    canvas.addEventListener(type, (event) => {
      if (event.pointerId === ignoredPointer) {
        ignoredPointer = null;
      }
    }, true);
  }

  // Off when the page opens (or as the page's address asks); switched, the program pauses
  // before the next question, or leaves the question shown.
  function setOn(on) {
    toggle.checked = on;
    panel.hidden = !on;
    shownQuestion = null;
    act(() => program._drawOnMe_setPredict(on ? 1 : 0));
  }
  toggle.addEventListener('change', () => setOn(toggle.checked));
  toggle.checked = false;
  toggle.disabled = false;

  return { update, setOn };
}
