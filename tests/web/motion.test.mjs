// The waves in motion: the motion runs and stops, shows the frame where it
// stops, ends at any change that erases the field, and holds still where
// the user asks for reduced motion.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, waitReady } from './support.mjs';
import { pause, assertShows, phaseState, fieldRuns } from './teaching_support.mjs';

describe('the waves in motion', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('waits for a field, runs, shows the frame where it stops, and names it in the link', async () => {
        const page = await openPage(browser, '#left=70&right=50&shift=-4');
        try {
            assert.deepEqual(await page.$$eval('#wave, #phase', (l) => l.map((e) => e.disabled)), [true, true]);
            await page.click('#Button1');
            await waitReady(page);
            await page.click('#wave');
            const first = await phaseState(page);
            assert.equal(first.wave, 'Anhalten');
            assert.match(first.hash, /&field&wave$/);
            // The first frame waits for its sums, which a loaded machine is slow to give.
            await page.waitForFunction((phase) => Number(document.getElementById('phase').value) !== phase, { timeout: 10000 }, first.phase);
            await page.click('#wave');
            const stopped = await phaseState(page);
            await pause(200);
            assert.deepEqual(await phaseState(page), stopped, 'nothing moves once stopped');
            assert.equal(stopped.wave, 'Welle bewegen');
            assert.match(stopped.hash, new RegExp(`&field&phase=${stopped.phase}$`));
            await assertShows(page, { left: 70, right: 50, shift: -4, field: true }, { phase: stopped.phase });
            assert.equal(await fieldRuns(page), 1);
        } finally {
            await page.close();
        }
    });

    // What a screen reader would hear: every change inside a live region
    // (aria-live other than off, or a role that implies it), recorded.
    const recordLiveChanges = (page) => page.evaluate(() => {
        window.liveChanges = [];
        const live = '[aria-live]:not([aria-live="off"]), [role="status"]:not([aria-live="off"]), [role="alert"], [role="log"], '
            + 'output:not([aria-live="off"])';
        new MutationObserver((records) => {
            for (const record of records) {
                const node = record.target.nodeType === Node.ELEMENT_NODE ? record.target : record.target.parentElement;
                const region = node?.closest(live);
                if (region)
                    window.liveChanges.push(`${region.id}: ${region.textContent}`);
            }
        }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });

    it('announces nothing while the wave moves, and the phase where the user stops it', async () => {
        const page = await openPage(browser, '#left=70&right=50&field');
        try {
            await recordLiveChanges(page);
            await page.click('#wave');
            const first = await phaseState(page);
            await page.waitForFunction((phase) => Number(document.getElementById('phase').value) !== phase, { timeout: 10000 }, first.phase);
            await pause(1000);
            const moved = await phaseState(page);
            assert.notEqual(moved.phase, first.phase);
            assert.deepEqual(await page.evaluate(() => window.liveChanges), [], 'nothing said while it moves');
            await page.click('#wave');
            const stopped = await phaseState(page);
            assert.deepEqual(await page.evaluate(() => window.liveChanges),
                [`Announcer: Die Welle steht bei der Phase ${stopped.phase} Grad.`]);
        } finally {
            await page.close();
        }
    });

    it('changes the phase\'s slider and text five times a second while the picture changes every frame', async () => {
        const page = await openPage(browser, '#left=70&right=50&field');
        try {
            await page.click('#wave');
            await page.waitForFunction(() => performance.getEntriesByName('wave-frame').length > 0, { timeout: 10000 });
            const counts = await page.evaluate(async () => {
                const changes = { slider: 0, text: 0 };
                new MutationObserver((records) => {
                    changes.slider += records.filter((r) => r.type === 'attributes').length;
                }).observe(document.getElementById('phase'), { attributes: true });
                new MutationObserver((records) => {
                    changes.text += records.length;
                }).observe(document.getElementById('PhaseValue'), { childList: true, characterData: true, subtree: true });
                performance.clearMeasures('wave-frame');
                let frames = 0;
                const painted = (now) => {
                    frames += 1;
                    if (now - start < 2000)
                        requestAnimationFrame(painted);
                };
                const start = performance.now();
                requestAnimationFrame(painted);
                await new Promise((resolve) => setTimeout(resolve, 2000));
                return { ...changes, frames, drawn: performance.getEntriesByName('wave-frame').length };
            });
            // Five times a second, each after a frame at least 200 ms on: in 2 seconds 10
            // changes at most (one more where the window starts between two). Ten a second
            // keeps WebKit below 55 frames a second.
            assert.ok(counts.slider <= 11 && counts.text <= 11, JSON.stringify(counts));
            assert.ok(counts.slider >= 7 && counts.text >= 7, `the phase still follows: ${JSON.stringify(counts)}`);
            // A frame drawn for (nearly) every frame the browser painted.
            assert.ok(counts.drawn >= 0.8 * counts.frames && counts.drawn > 2 * counts.text, JSON.stringify(counts));
            await page.click('#wave');
            const stopped = await phaseState(page);
            assert.equal(await page.$eval('#PhaseValue', (e) => e.textContent), `${stopped.phase}°`);
            await assertShows(page, { left: 70, right: 50, field: true }, { phase: stopped.phase });
        } finally {
            await page.close();
        }
    });

    const enders = [
        { name: 'a slider key', act: async (page) => { await page.focus('#TrackBar1'); await page.keyboard.press('ArrowRight'); }, setup: { left: 71 } },
        { name: 'a check box', act: (page) => page.click('#CheckBox2'), setup: { left: 70, rightFlat: true } },
        { name: 'the phase control', act: async (page) => { await page.focus('#phase'); await page.keyboard.press('Home'); }, setup: { left: 70, field: true }, waveEnabled: true },
    ];
    for (const e of enders) {
        it(`ends at ${e.name}`, async () => {
            const page = await openPage(browser, '#left=70&field&wave');
            try {
                await waitReady(page);
                assert.equal((await phaseState(page)).wave, 'Anhalten');
                // Once the phase shown has moved on from 0, so that Home on it is a change.
                await page.waitForFunction(() => Number(document.getElementById('phase').value) > 0);
                await e.act(page);
                await waitReady(page);
                const state = await phaseState(page);
                assert.equal(state.wave, 'Welle bewegen');
                assert.equal(state.waveDisabled, !e.waveEnabled);
                assert.equal(state.phase, 0);
                await pause(150);
                await assertShows(page, e.setup);
                assert.doesNotMatch(state.hash, /wave|phase/);
            } finally {
                await page.close();
            }
        });
    }

    it('names a phase and the motion without a field in the note, and shows the scene', async () => {
        const page = await openPage(browser, '#left=70&phase=90&wave&beam');
        try {
            await pause(300);
            const state = await phaseState(page);
            assert.deepEqual([state.phase, state.wave, state.waveDisabled, state.hash], [0, 'Welle bewegen', true, '#left=70&right=30&shift=0&beam']);
            assert.deepEqual(await page.$$eval('#LinkNote > div', (lines) => lines.map((line) => line.textContent)), [
                '„phase=90“ übergangen: gilt nur zusammen mit field.',
                '„wave“ übergangen: gilt nur zusammen mit field.',
            ]);
            await assertShows(page, { left: 70 }, { beam: true });
        } finally {
            await page.close();
        }
    });

    it('holds still for reduced motion: the button moves the waves on a step per press', async () => {
        const page = await openPage(browser, '#left=70&field&wave', {
            beforeLoad: (p) => p.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]),
        });
        try {
            await waitReady(page);
            await pause(300);
            const still = await phaseState(page);
            assert.equal(still.phase, 0);
            assert.equal(still.wave, 'Welle bewegen');
            assert.equal(await page.$eval('#MotionNote', (e) => e.hidden), false);
            assert.deepEqual(await page.$$eval('#LinkNote > div', (lines) => lines.map((line) => line.textContent)), [
                '„wave“ übergangen: das Gerät bittet um reduzierte Bewegung; die Welle bewegt sich per Knopfdruck.',
            ]);
            await page.click('#wave');
            await page.click('#wave');
            await pause(300);
            const stepped = await phaseState(page);
            assert.equal(stepped.phase, 60);
            assert.equal(stepped.wave, 'Welle bewegen');
            await assertShows(page, { left: 70, field: true }, { phase: 60 });
        } finally {
            await page.close();
        }
    });

    it('stops and updates the link and the description when reduced motion comes on', async () => {
        const page = await openPage(browser, '#left=70&field&wave');
        try {
            await waitReady(page);
            await pause(200);
            assert.match((await phaseState(page)).hash, /&wave$/);
            await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
            await pause(100);
            const state = await phaseState(page);
            assert.equal(state.wave, 'Welle bewegen');
            assert.equal(state.hash, state.phase === 0 ? '#left=70&right=30&shift=0&field' : `#left=70&right=30&shift=0&field&phase=${state.phase}`);
            assert.doesNotMatch(await page.$eval('#Image1', (e) => e.getAttribute('aria-label')), /bewegt sich/);
        } finally {
            await page.close();
        }
    });

    // The sums behind the frames take a while: the worker works them out
    // while the page is idle after a run, so that the first frame follows at
    // once; a change drops them, and a setting's sums are worked out once.
    it('works out the frames\' sums in idle time after a run, once for a setting', async () => {
        const page = await openPage(browser, '#left=70&right=50');
        const sumsTaken = () => page.evaluate(() => ['frame-sums-worker', 'frame-sums']
            .reduce((count, name) => count + performance.getEntriesByName(name).length, 0));
        const sumsArrived = (count) => page.waitForFunction(
            (n) => performance.getEntriesByName('frame-sums-worker').length === n, {}, count);
        try {
            await page.click('#Button1');
            await waitReady(page);
            await sumsArrived(1);
            // Every state the page goes through from now on.
            await page.evaluate(() => {
                window.states = [];
                new MutationObserver(() => window.states.push(document.documentElement.dataset.state))
                    .observe(document.documentElement, { attributes: true, attributeFilter: ['data-state'] });
            });
            await page.focus('#phase');
            await page.keyboard.press('ArrowRight');
            await waitReady(page);
            assert.deepEqual(await page.evaluate(() => window.states.filter((state) => state === 'frame')), [],
                'the first frame waits for nothing');
            await assertShows(page, { left: 70, right: 50, field: true }, { phase: 1 });
            await page.click('#wave');
            await pause(200);
            await page.click('#wave');
            // The same setting again: its sums are at hand.
            await page.click('#Button1');
            await waitReady(page);
            await pause(300);
            assert.equal(await sumsTaken(), 1, 'once for the setting');
            // Another setting: the sums come anew, for it.
            await page.focus('#TrackBar1');
            await page.keyboard.press('ArrowRight');
            await page.click('#Button1');
            await waitReady(page);
            await sumsArrived(2);
            await page.focus('#phase');
            await page.keyboard.press('End');
            await waitReady(page);
            await assertShows(page, { left: 71, right: 50, field: true }, { phase: 359 });
            assert.equal(await sumsTaken(), 2);
        } finally {
            await page.close();
        }
    });

    it('drops the sums of a field that a change erased before they came', async () => {
        const page = await openPage(browser, '#left=70&right=50');
        try {
            // The change comes in the same task as the run's end, before any idle time.
            await page.evaluate(() => new Promise((resolve) => {
                const observer = new MutationObserver(() => {
                    if (document.documentElement.dataset.state !== 'ready')
                        return;
                    observer.disconnect();
                    document.getElementById('CheckBox2').click();
                    resolve();
                });
                observer.observe(document.documentElement, { attributes: true, attributeFilter: ['data-state'] });
                document.getElementById('Button1').click();
            }));
            await pause(500);
            assert.equal(await page.evaluate(() => performance.getEntriesByName('frame-sums-worker').length), 0);
            await page.click('#Button1');
            await waitReady(page);
            await page.focus('#phase');
            await page.keyboard.press('End');
            await waitReady(page);
            await assertShows(page, { left: 70, right: 50, rightFlat: true, field: true }, { phase: 359 });
        } finally {
            await page.close();
        }
    });

    // Chrome ignores the address rewritten more than 200 times in 10 seconds.
    it('names the last phase in the address after a long sweep of the phase control, rewriting it sparingly', async () => {
        const page = await openPage(browser, '#left=70&field');
        try {
            await waitReady(page);
            const rewrites = await page.evaluate(async () => {
                let count = 0;
                const replace = history.replaceState.bind(history);
                history.replaceState = (...args) => {
                    ++count;
                    replace(...args);
                };
                const phase = document.getElementById('phase');
                for (let degrees = 1; degrees <= 300; ++degrees) {
                    phase.value = String(degrees);
                    phase.dispatchEvent(new Event('input'));
                }
                await new Promise((resolve) => setTimeout(resolve, 400));
                return count;
            });
            assert.ok(rewrites <= 160, `${rewrites} rewrites`);
            assert.equal((await phaseState(page)).hash, '#left=70&right=30&shift=0&field&phase=300');
        } finally {
            await page.close();
        }
    });
});
