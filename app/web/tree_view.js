// The tree view beside the drawing and the depth on the drawing: binds their switches, draws the
// tree the program lays out (app/web/tree_panel.h) on a canvas, and links it to the drawing both
// ways. Pointing at a node (hover, tap, or the keys while the tree has the focus) chooses it, and
// the program outlines its box and rings its points on the drawing; pointing at the drawing
// chooses the deepest node there (the program does that with the move). Nothing is decided here
// but what is drawn where: the layout, the marks and the words come from the program.
//
// The tree follows the ARIA tree pattern with aria-activedescendant: the element with role
// "tree" keeps the focus, and holds a treeitem for the chosen node and each of its siblings
// (aria-level, aria-setsize, aria-posinset say where they are in the whole tree), so a tree of
// any size costs a handful of elements. Keys: Up and Down the node before and after (pre-order,
// every node open), Right the first child, Left the parent, Home and End the first and last
// node; + and - zoom, 0 shows the whole tree. The chosen node's words go to a live region once
// the choice has rested, never on every frame.
'use strict';

// eslint-disable-next-line no-unused-vars
function bindTreeView({ program, textAt, isFailed }) {
  const showTree = document.getElementById('show-tree');
  const showDepth = document.getElementById('show-depth');
  const hidePoints = document.getElementById('hide-points');
  const section = document.getElementById('tree-view');
  const tree = document.getElementById('tree');
  const canvas = document.getElementById('tree-canvas');
  const wordsShown = document.getElementById('tree-words');
  const announcer = document.getElementById('tree-announce');
  const context = canvas.getContext('2d');

  // A node's numbers in the program's layout, and the size of its box (TreeLayout's).
  const FIELDS = 8;
  const [X, Y, DEPTH, PARENT, QUARTER, POINTS, MARKS, DIVIDED] = [0, 1, 2, 3, 4, 5, 6, 7];
  const NODE_WIDTH = 34;
  const NODE_HEIGHT = 22;
  const MARK_VISITED = 1;
  const MARK_FOUND = 2;
  const QUARTERS = ['north-west', 'north-east', 'south-west', 'south-east'];
  const INITIALS = ['NW', 'NE', 'SW', 'SE'];
  // The drawing's colours: the chosen node's pink, the query's red and green.
  const CHOSEN = '#cc77aa';
  const FOUND = '#ff0000';
  const VISITED = '#009e73';
  const restMilliseconds = 400;

  let nodes = new Float64Array(0);
  let count = 0;
  let chosen = -1;
  let shownItems = '';
  let words = '';
  let announceTimer;
  let userChose = false;
  // The view: the diagram's point at the canvas's top-left corner, and its pixels per the
  // diagram's pixel.
  const view = { x: 0, y: 0, scale: 1 };
  let placed = false;

  const field = (index, which) => nodes[index * FIELDS + which];

  function choose(index) {
    if (index >= 0 && index < count && index !== chosen && !isFailed()) {
      userChose = true;
      program._drawOnMe_chooseTreeNode(index);  // redraws: the next frame shows it
    }
  }

  function label(index) {
    const points = field(index, POINTS);
    const where = index === 0 ? 'root' : QUARTERS[field(index, QUARTER)];
    return where + ', depth ' + field(index, DEPTH) + ', holds ' +
      (points === 0 ? 'no points' : points + (points === 1 ? ' point' : ' points')) +
      (field(index, DIVIDED) ? ', split' : '');
  }

  // The treeitems: the chosen node and its siblings.
  function showItems() {
    const parent = field(chosen, PARENT);
    const group = [];
    if (parent < 0) {
      group.push(0);
    } else {
      for (let i = parent + 1; i < count; i++) {
        if (field(i, PARENT) === parent) {
          group.push(i);
        } else if (field(i, DEPTH) <= field(parent, DEPTH)) {
          break;
        }
      }
    }
    const key = group.map((i) => i + ':' + label(i)).join('|') + '#' + chosen;
    if (key === shownItems) {
      return;
    }
    shownItems = key;
    tree.replaceChildren(canvas, ...group.map((index) => {
      const item = document.createElement('div');
      item.id = 'tree-node-' + index;
      item.className = 'visually-hidden';
      item.setAttribute('role', 'treeitem');
      item.setAttribute('aria-level', String(field(index, DEPTH) + 1));
      item.setAttribute('aria-setsize', String(group.length));
      item.setAttribute('aria-posinset', String(group.indexOf(index) + 1));
      item.setAttribute('aria-selected', index === chosen ? 'true' : 'false');
      item.textContent = label(index);
      return item;
    }));
    tree.setAttribute('aria-activedescendant', 'tree-node-' + chosen);
  }

  function fitCanvas() {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
  }

  const viewWidth = () => canvas.clientWidth / view.scale;
  const viewHeight = () => canvas.clientHeight / view.scale;

  // Pans so that the node's box lies inside the view, with room around it.
  function keepInView(index) {
    const margin = 24 / view.scale;
    const x = field(index, X);
    const y = field(index, Y);
    if (x - NODE_WIDTH / 2 - margin < view.x || x + NODE_WIDTH / 2 + margin > view.x + viewWidth()) {
      view.x = x - viewWidth() / 2;
    }
    if (y - 2 * margin < view.y || y + NODE_HEIGHT + margin > view.y + viewHeight()) {
      view.y = Math.max(0, y - viewHeight() / 3);
    }
  }

  function draw() {
    fitCanvas();
    const ratio = canvas.width / Math.max(1, canvas.clientWidth);
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    const s = view.scale * ratio;
    context.setTransform(s, 0, 0, s, -view.x * s, -view.y * s);
    const left = view.x - NODE_WIDTH;
    const right = view.x + viewWidth() + NODE_WIDTH;
    const top = view.y - NODE_HEIGHT;
    const bottom = view.y + viewHeight() + NODE_HEIGHT;
    const inView = (i) => {
      const x = field(i, X);
      const y = field(i, Y);
      return x >= left && x <= right && y >= top && y <= bottom;
    };
    const visible = [];
    context.beginPath();
    for (let i = 0; i < count; i++) {
      const parent = field(i, PARENT);
      const shown = inView(i);
      if (shown) {
        visible.push(i);
      }
      if (parent >= 0 && (shown || inView(parent))) {
        context.moveTo(field(parent, X), field(parent, Y) + NODE_HEIGHT);
        context.lineTo(field(i, X), field(i, Y));
      }
    }
    context.lineWidth = 1 / s * ratio;
    context.strokeStyle = '#767676';
    context.stroke();

    context.beginPath();
    for (const i of visible) {
      context.rect(field(i, X) - NODE_WIDTH / 2, field(i, Y), NODE_WIDTH, NODE_HEIGHT);
    }
    context.fillStyle = '#ffffff';
    context.fill();
    context.strokeStyle = '#000000';
    context.stroke();

    // The query's marks: a green outline for a node it visited, a red dot for one holding a
    // point it found.
    context.beginPath();
    for (const i of visible) {
      if (field(i, MARKS) & MARK_VISITED) {
        context.rect(field(i, X) - NODE_WIDTH / 2 + 2, field(i, Y) + 2, NODE_WIDTH - 4,
                     NODE_HEIGHT - 4);
      }
    }
    context.lineWidth = 2;
    context.strokeStyle = VISITED;
    context.stroke();
    context.beginPath();
    for (const i of visible) {
      if (field(i, MARKS) & MARK_FOUND) {
        const x = field(i, X) + NODE_WIDTH / 2;
        context.moveTo(x + 4, field(i, Y));
        context.arc(x, field(i, Y), 4, 0, 2 * Math.PI);
      }
    }
    context.fillStyle = FOUND;
    context.fill();

    // Words only where they can be read.
    if (view.scale >= 0.45) {
      context.textAlign = 'center';
      context.textBaseline = 'alphabetic';
      for (const i of visible) {
        const x = field(i, X);
        const y = field(i, Y);
        context.fillStyle = '#000000';
        context.font = '11px sans-serif';
        context.fillText(String(field(i, POINTS)), x, y + 15);
        context.fillStyle = '#505050';
        context.font = '9px sans-serif';
        context.fillText(i === 0 ? 'root' : INITIALS[field(i, QUARTER)], x, y - 3);
      }
    }
    if (chosen >= 0 && chosen < count) {
      context.lineWidth = 3 / view.scale;
      context.strokeStyle = CHOSEN;
      const pad = 2 / view.scale;
      context.strokeRect(field(chosen, X) - NODE_WIDTH / 2 - pad, field(chosen, Y) - pad,
                         NODE_WIDTH + 2 * pad, NODE_HEIGHT + 2 * pad);
    }
  }

  function announce() {
    clearTimeout(announceTimer);
    announceTimer = setTimeout(() => {
      announcer.textContent = words;
    }, restMilliseconds);
  }

  // Follows the drawing: called with each picture the page shows.
  function update() {
    if (!showTree.checked || isFailed()) {
      return;
    }
    count = program._drawOnMe_layOutTree();
    const pointer = program._drawOnMe_treeLayout();
    nodes = new Float64Array(program.HEAPU8.buffer, pointer, count * FIELDS).slice();
    const wasChosen = chosen;
    chosen = program._drawOnMe_chosenTreeNode();
    tree.setAttribute('aria-label', 'The tree: ' + count + (count === 1 ? ' node' : ' nodes') +
                      ', depth ' + treeDepth() + ' (the root is depth 0)');
    const newWords = textAt(program._drawOnMe_chosenNodeWords());
    if (newWords !== words) {
      words = newWords;
      wordsShown.textContent = words;
    }
    if (!placed) {
      placed = true;
      view.scale = 1;
      view.y = 0;
      view.x = field(0, X) - viewWidth() / 2;
    }
    if (chosen !== wasChosen) {
      keepInView(chosen);
      if (userChose) {
        announce();
      }
    }
    userChose = false;
    showItems();
    draw();
  }

  function treeDepth() {
    let depth = 0;
    for (let i = 0; i < count; i++) {
      depth = Math.max(depth, field(i, DEPTH));
    }
    return depth;
  }

  // The node under a point of the canvas (CSS pixels from its corner), or -1.
  function nodeAt(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const x = view.x + (clientX - box.left) / view.scale;
    const y = view.y + (clientY - box.top) / view.scale;
    for (let i = 0; i < count; i++) {
      const nx = field(i, X);
      const ny = field(i, Y);
      if (Math.abs(x - nx) <= NODE_WIDTH / 2 && y >= ny && y <= ny + NODE_HEIGHT) {
        return i;
      }
    }
    return -1;
  }

  // Zooms by `factor` keeping the diagram's point under (clientX, clientY) where it is.
  function zoom(factor, clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const cx = clientX === undefined ? box.width / 2 : clientX - box.left;
    const cy = clientY === undefined ? box.height / 2 : clientY - box.top;
    const whole = Math.min(canvas.clientWidth / (field(0, X) * 2 + 1),
                           canvas.clientHeight / (treeDepth() * 64 + 80));
    const scale = Math.min(3, Math.max(Math.min(whole, 1), 0.005, view.scale * factor));
    view.x += cx / view.scale - cx / scale;
    view.y += cy / view.scale - cy / scale;
    view.scale = scale;
    draw();
  }

  function showWhole() {
    view.scale = 1;
    zoom(0);  // the smallest scale: the whole tree
    view.x = 0;
    view.y = 0;
    draw();
  }

  tree.addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey || count === 0) {
      return;
    }
    const moves = {
      ArrowDown: () => choose(chosen + 1),
      ArrowUp: () => choose(chosen - 1),
      ArrowRight: () => field(chosen, DIVIDED) && choose(chosen + 1),
      ArrowLeft: () => choose(field(chosen, PARENT)),
      Home: () => choose(0),
      End: () => choose(count - 1),
      '+': () => zoom(1.25),
      '=': () => zoom(1.25),
      '-': () => zoom(0.8),
      0: showWhole,
    };
    const action = moves[event.key];
    if (action) {
      event.preventDefault();
      event.stopPropagation();
      action();
    }
  });

  // Pointing: a hover or a tap chooses; a drag pans; two fingers pinch; the wheel zooms.
  const pointers = new Map();
  let dragged = false;
  let pinch = null;
  canvas.addEventListener('pointerdown', (event) => {
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    canvas.setPointerCapture(event.pointerId);
    dragged = false;
    if (pointers.size === 2) {
      const [a, b] = [...pointers.values()];
      pinch = Math.hypot(a.x - b.x, a.y - b.y);
    }
  });
  canvas.addEventListener('pointermove', (event) => {
    const last = pointers.get(event.pointerId);
    if (!last) {
      if (event.pointerType === 'mouse') {
        choose(nodeAt(event.clientX, event.clientY));
      }
      return;
    }
    const dx = event.clientX - last.x;
    const dy = event.clientY - last.y;
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pointers.size === 2 && pinch) {
      const [a, b] = [...pointers.values()];
      const distance = Math.hypot(a.x - b.x, a.y - b.y);
      zoom(distance / pinch, (a.x + b.x) / 2, (a.y + b.y) / 2);
      pinch = distance;
      dragged = true;
      return;
    }
    if (dragged || Math.abs(dx) + Math.abs(dy) > 0) {
      dragged = dragged || Math.hypot(dx, dy) > 3;
      view.x -= dx / view.scale;
      view.y -= dy / view.scale;
      draw();
    }
  });
  const release = (event) => {
    if (pointers.delete(event.pointerId) && !dragged && pointers.size === 0) {
      choose(nodeAt(event.clientX, event.clientY));
    }
    if (pointers.size < 2) {
      pinch = null;
    }
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', (event) => {
    pointers.delete(event.pointerId);
    pinch = null;
  });
  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    zoom(Math.pow(1.0015, -event.deltaY), event.clientX, event.clientY);
  }, { passive: false });

  // The switches: off when the page opens.
  showTree.checked = false;
  showDepth.checked = false;
  hidePoints.checked = false;
  showTree.addEventListener('change', () => {
    section.hidden = !showTree.checked;
    placed = false;
    chosen = -1;
    shownItems = '';
    program._drawOnMe_setShowTree(showTree.checked ? 1 : 0);
    update();
  });
  const setDepth = () => {
    hidePoints.disabled = !showDepth.checked;
    program._drawOnMe_setShowDepth(showDepth.checked ? 1 : 0,
                                   showDepth.checked && hidePoints.checked ? 1 : 0);
  };
  showDepth.addEventListener('change', setDepth);
  hidePoints.addEventListener('change', setDepth);
  showTree.disabled = false;
  showDepth.disabled = false;
  new ResizeObserver(() => {
    if (showTree.checked) {
      draw();
    }
  }).observe(canvas);

  return {
    update,
    stop() {
      for (const control of [showTree, showDepth, hidePoints]) {
        control.disabled = true;
      }
    },
  };
}
