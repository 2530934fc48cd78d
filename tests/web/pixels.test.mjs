// After each user action of a table (keys, clicks on sliders and check
// boxes, the button, links with settings), the canvas shows exactly the
// picture that feldvista-render draws for the settings the controls show.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    launch, openPage, waitReady, shownPixels, renderedBmp, bmpPixels, pictureDifference, controlState,
    clickAt, thumbCentre, Defaults,
} from './support.mjs';

const press = (key, times = 1) => async (page) => {
    for (let n = 0; n < times; ++n)
        await page.keyboard.press(key);
};
const steps = (...actions) => async (page) => {
    for (const action of actions)
        await action(page);
};
const tab = (times) => press('Tab', times);
const backTab = (times) => steps(async (page) => page.keyboard.down('Shift'), press('Tab', times), async (page) => page.keyboard.up('Shift'));
// Enter on "Zeichne Feld", and the run's end: keys given during a run do nothing.
const run = steps(press('Enter'), waitReady);
const click = (selector) => (page) => page.click(selector);
// Well beside the thumb, in the channel.
const channelClick = (id, side) => async (page) => {
    const thumb = await thumbCentre(page, id);
    await clickAt(page, `#${id}`, thumb.x + side * 40, thumb.y);
};
const thumbClick = (id) => async (page) => {
    const thumb = await thumbCentre(page, id);
    await clickAt(page, `#${id}`, thumb.x, thumb.y);
};
const drag = (id, dx) => async (page) => {
    const thumb = await thumbCentre(page, id);
    const box = await (await page.$(`#${id}`)).boundingBox();
    await page.mouse.move(box.x + thumb.x, box.y + thumb.y);
    await page.mouse.down();
    await page.mouse.move(box.x + thumb.x + dx / 2, box.y + thumb.y);
    await page.mouse.move(box.x + thumb.x + dx, box.y + thumb.y);
    await page.mouse.up();
};

// Tab from "Zeichne Feld": 1 TrackBar1, 2 TrackBar2, 3 TrackBar3, 4 CheckBox1, 5 CheckBox2,
// then on below the window; greyed-out sliders are passed over.
const cases = [
    { name: 'the start picture', act: async () => {}, expect: {} },
    { name: 'Enter right after opening runs the field', act: press('Enter'), expect: { field: true } },
    { name: 'Space right after opening runs the field', act: press('Space'), expect: { field: true } },
    { name: 'a click on "Zeichne Feld"', act: click('#Button1'), expect: { field: true } },
    { name: 'two runs in a row', act: steps(run, run), expect: { field: true } },
    { name: 'Right on TrackBar1', act: steps(tab(1), press('ArrowRight')), expect: { left: 31 } },
    { name: 'Left on TrackBar2', act: steps(tab(2), press('ArrowLeft')), expect: { right: 29 } },
    { name: 'Up and Up on TrackBar3', act: steps(tab(3), press('ArrowUp', 2)), expect: { shift: 2 } },
    { name: 'Down on TrackBar3', act: steps(tab(3), press('ArrowDown')), expect: { shift: -1 } },
    { name: 'Page Up on TrackBar1', act: steps(tab(1), press('PageUp')), expect: { left: 32 } },
    { name: 'Page Down three times on TrackBar3', act: steps(tab(3), press('PageDown', 3)), expect: { shift: -6 } },
    { name: 'Home on TrackBar2', act: steps(tab(2), press('Home')), expect: { right: 0 } },
    { name: 'End on TrackBar1', act: steps(tab(1), press('End')), expect: { left: 100 } },
    { name: 'End past the end of TrackBar3', act: steps(tab(3), press('End'), press('ArrowRight')), expect: { shift: 14 } },
    { name: 'a click in the channel right of the thumb', act: channelClick('TrackBar2', 1), expect: { right: 32 } },
    { name: 'a click in the channel left of the thumb', act: channelClick('TrackBar3', -1), expect: { shift: -2 } },
    { name: 'dragging the thumb 20 pixels', act: drag('TrackBar1', 20), expect: { left: 40 } },
    { name: 'a click on CheckBox1', act: click('#CheckBox1'), expect: { leftFlat: true } },
    { name: 'Space on CheckBox2', act: steps(tab(5), press('Space')), expect: { rightFlat: true } },
    { name: 'CheckBox1 on and off again', act: steps(click('#CheckBox1'), click('#CheckBox1')), expect: {} },
    { name: 'a click on the label of CheckBox2', act: click('#CheckBox2Frame'), expect: { rightFlat: true } },
    { name: 'a greyed-out slider ignores its keys and clicks',
        act: steps(click('#CheckBox1'), channelClick('TrackBar1', 1), press('ArrowRight')), expect: { leftFlat: true } },
    { name: 'a slider key after the field shows the bare scene',
        act: steps(run, tab(1), press('ArrowRight')), expect: { left: 31 } },
    { name: 'a click on the thumb after the field shows the bare scene',
        act: steps(run, thumbClick('TrackBar3')), expect: {} },
    { name: 'a check box after the field shows the bare scene',
        act: steps(run, click('#CheckBox2')), expect: { rightFlat: true } },
    { name: 'the field with both mirrors flat and shifted',
        act: steps(click('#CheckBox1'), click('#CheckBox2'), backTab(2), press('End'), click('#Button1')),
        expect: { leftFlat: true, rightFlat: true, shift: 14, field: true } },
    { name: 'a link with the field', hash: '#left=66&right=30&shift=-6&field', expect: { left: 66, shift: -6, field: true } },
    { name: 'a link with flat mirrors', hash: '#left-flat&right-flat&shift=14', expect: { leftFlat: true, rightFlat: true, shift: 14 } },
    { name: 'a link at the ends of the ranges', hash: '#left=0&right=100&shift=-14&field', expect: { left: 0, right: 100, shift: -14, field: true } },
    { name: 'a link, then a key', hash: '#left=66&field', act: steps(tab(2), press('PageDown')), expect: { left: 66, right: 28 } },
];

describe('the picture after user actions equals the renderer\'s', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    for (const c of cases) {
        it(c.name, async () => {
            const page = await openPage(browser, c.hash ?? '');
            try {
                if (c.act)
                    await c.act(page);
                await waitReady(page);
                const expected = { ...Defaults, ...c.expect };
                const { field, ...controls } = expected;
                assert.deepEqual(await controlState(page), controls);
                const difference = pictureDifference(await shownPixels(page), bmpPixels(renderedBmp(expected)));
                assert.equal(difference, '', `against feldvista-render ${JSON.stringify(expected)}`);
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }
});
