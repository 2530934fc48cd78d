// A chart's numbers where one can see them: a pointer over the chart, a tap
// or the arrow keys on it show the reading of the nearest point or line
// beside it, and a tap or a key says it to a screen reader. The readings
// and where they stand come from the core's SVG: each element matching
// `items` carries its words in data-words; a circle stands at its centre, a
// line at its top end.

// A pointer further than this many CSS pixels from every item shows none.
const Reach = 24;

const Keys = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1 };

export class ChartReadings {
    // element: the chart's box, focusable, the SVG inside it; reading: the
    // element the words go into, placed over the chart; announce(text).
    constructor(element, reading, { items, announce }) {
        this.element = element;
        this.reading = reading;
        this.items = items;
        this.announce = announce;
        this.index = -1;
        element.addEventListener('pointermove', (event) => {
            if (event.pointerType === 'mouse')
                this.showNearest(event, false);
        });
        element.addEventListener('pointerdown', (event) => this.showNearest(event, true));
        element.addEventListener('pointerleave', (event) => {
            if (event.pointerType === 'mouse' && document.activeElement !== element)
                this.hide();
        });
        element.addEventListener('blur', () => this.hide());
        element.addEventListener('keydown', (event) => this.key(event));
    }

    // The items in the SVG shown now, left to right.
    list() {
        const at = (item) => (item.tagName === 'line' ? item.x1.baseVal.value : item.cx.baseVal.value);
        return [...this.element.querySelectorAll(this.items)].sort((a, b) => at(a) - at(b));
    }

    // Where an item's reading is pinned, in client pixels.
    anchor(item) {
        const svg = item.ownerSVGElement;
        const matrix = svg?.getScreenCTM();
        if (!matrix)
            return null;
        const units = item.tagName === 'line'
            ? new DOMPoint(item.x2.baseVal.value, item.y2.baseVal.value)
            : new DOMPoint(item.cx.baseVal.value, item.cy.baseVal.value);
        return units.matrixTransform(matrix);
    }

    showNearest(event, say) {
        let best = -1;
        let distance = Reach;
        const items = this.list();
        for (const [n, item] of items.entries()) {
            const point = this.anchor(item);
            // Along the chart's axis first: a line is its whole height.
            const across = point === null ? Infinity : Math.abs(point.x - event.clientX);
            if (across < distance) {
                distance = across;
                best = n;
            }
        }
        if (best < 0) {
            this.hide();
            return;
        }
        this.showAt(items, best, say);
    }

    key(event) {
        const step = Keys[event.key];
        const items = this.list();
        if (items.length === 0 || event.altKey || event.ctrlKey || event.metaKey)
            return;
        let next;
        if (event.key === 'Home')
            next = 0;
        else if (event.key === 'End')
            next = items.length - 1;
        else if (step !== undefined)
            next = this.index < 0 ? 0 : Math.min(items.length - 1, Math.max(0, this.index + step));
        else
            return;
        event.preventDefault();
        this.showAt(items, next, true);
    }

    showAt(items, index, say) {
        const item = items[index];
        const point = this.anchor(item);
        if (point === null)
            return;
        this.index = index;
        const words = item.dataset.words;
        const reading = this.reading;
        reading.textContent = words;
        reading.hidden = false;
        // Beside the point, on the side with room, inside the chart's box.
        const box = reading.offsetParent?.getBoundingClientRect() ?? { left: 0, top: 0, width: innerWidth };
        const scrollLeft = reading.offsetParent?.scrollLeft ?? 0;
        const x = point.x - box.left + scrollLeft;
        const y = point.y - box.top;
        const width = reading.offsetWidth;
        const room = (reading.offsetParent?.scrollWidth ?? box.width) - x;
        reading.style.left = `${Math.max(0, room > width + 12 ? x + 8 : x - 8 - width)}px`;
        reading.style.top = `${Math.max(0, y - reading.offsetHeight - 6)}px`;
        for (const other of items)
            other.classList.toggle('reading-shown', other === item);
        if (say)
            this.announce(words);
    }

    hide() {
        this.index = -1;
        this.reading.hidden = true;
        for (const item of this.element.querySelectorAll('.reading-shown'))
            item.classList.remove('reading-shown');
    }

    // A new SVG: the reading follows its item, where the chart has it still.
    refresh() {
        if (this.index < 0 || this.reading.hidden)
            return;
        const items = this.list();
        if (this.index >= items.length)
            this.hide();
        else
            this.showAt(items, this.index, false);
    }
}
