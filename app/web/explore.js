// "Try other settings": the nearest point, the capacity the tree is built with and the size of
// the search box around the pointer. Each change draws the picture again; a new capacity
// builds the drawing anew up to the move shown; the page's words that name a setting follow. The numbers typed are checked here, and a bad
// one says why and changes nothing.
'use strict';

const EXPLORE_DEFAULTS = { capacity: 4, width: 80, height: 60 };
const EXPLORE_LIMITS = { capacity: [1, 8], width: [1, 641], height: [1, 481] };

// A whole number from `low` to `high` written in decimal digits, or null.
function wholeNumberIn(text, [low, high]) {
  if (!/^[0-9]{1,4}$/.test(text)) {
    return null;
  }
  const number = Number(text);
  return number >= low && number <= high ? number : null;
}

const CAPACITY_WORDS = ['', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight'];

// eslint-disable-next-line no-unused-vars
function bindExplore({ program, show, isFailed }) {
  const nearest = document.getElementById('show-nearest');
  const capacity = document.getElementById('capacity');
  const width = document.getElementById('query-width');
  const height = document.getElementById('query-height');
  const controls = [nearest, capacity, width, height];
  // What the program draws with now.
  const current = { ...EXPLORE_DEFAULTS };

  // The page's words that name a setting (the introduction, the rule) say the one in use.
  function showSettings() {
    const words = {
      'capacity-points': current.capacity + (current.capacity === 1 ? ' point' : ' points'),
      'capacity-word-points': CAPACITY_WORDS[current.capacity] +
        (current.capacity === 1 ? ' point' : ' points'),
      size: current.width + ' × ' + current.height,
    };
    for (const element of document.querySelectorAll('[data-setting]')) {
      element.textContent = words[element.dataset.setting];
    }
  }

  // A page restored from the browser's cache keeps what the form showed: start from the
  // defaults, which are what the program starts with.
  nearest.checked = false;
  capacity.value = String(current.capacity);
  width.value = String(current.width);
  height.value = String(current.height);

  nearest.addEventListener('change', () => {
    if (!isFailed()) {
      program._drawOnMe_setNearest(nearest.checked ? 1 : 0);
    }
  });

  capacity.addEventListener('change', () => {
    const chosen = wholeNumberIn(capacity.value, EXPLORE_LIMITS.capacity);
    if (chosen === null || isFailed()) {
      capacity.value = String(current.capacity);
      return;
    }
    current.capacity = chosen;
    program._drawOnMe_setCapacity(chosen);
    showSettings();
  });

  function setSize() {
    const w = wholeNumberIn(width.value.trim(), EXPLORE_LIMITS.width);
    const h = wholeNumberIn(height.value.trim(), EXPLORE_LIMITS.height);
    if (w === null || h === null) {
      const [name, limits] = w === null ? ['width', EXPLORE_LIMITS.width]
        : ['height', EXPLORE_LIMITS.height];
      show('The search box\'s ' + name + ' must be a whole number of pixels from ' +
           limits[0] + ' to ' + limits[1] + '.');
      width.value = String(current.width);
      height.value = String(current.height);
      return;
    }
    show('');
    if (isFailed() || (w === current.width && h === current.height)) {
      return;
    }
    current.width = w;
    current.height = h;
    program._drawOnMe_setQuerySize(w, h);
    showSettings();
  }
  width.addEventListener('change', setSize);
  height.addEventListener('change', setSize);

  showSettings();
  for (const control of controls) {
    control.disabled = false;
  }

  return {
    update() {
      for (const control of controls) {
        control.disabled = isFailed();
      }
    },
    // The capacity and the search box, for a link.
    settings: () => ({ ...current }),
    // Sets what a link names, already checked; the picture follows.
    apply({ capacity: newCapacity, width: newWidth, height: newHeight }) {
      if (newCapacity !== current.capacity) {
        capacity.value = String(newCapacity);
        capacity.dispatchEvent(new Event('change'));
      }
      if (newWidth !== current.width || newHeight !== current.height) {
        width.value = String(newWidth);
        height.value = String(newHeight);
        setSize();
      }
    },
  };
}
