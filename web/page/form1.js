// The main window: its controls bound to the core's model and the handlers
// of the desktop program; below the window the link to the current setup
// and the stability readout.

import { PageControls } from './controls.js';
import { TMainMenu } from './menu.js';
import { ModalBox } from './modal.js';
import { TSaveDialog } from './save.js';
import { SetupLink } from './setup_link.js';
import { BusyGate, drawAfterFrameNow, setPageState, whenFrameShown } from './busy.js';
import { FieldTiming, markScenePainted } from './timing.js';
import { Announcer } from './announce.js';
import { ReadoutTables, sliderValueNumbers, sliderValueText, verdictWord } from './readout.js';
import { TeachingView } from './teaching.js';
import { LightShown } from './lightshown.js';
import { currentLanguage, languageCodes, languageName, onLanguageChange, setLanguage, word, words } from './words.js';
import { pageAnnounceFieldKey, pageAnnounceVerdictKey, pageStepLessKey, pageStepMoreKey } from './wordkeys.js';

// The desktop program's error display adds a full stop where the message
// ends in a letter, digit or the like.
function shownMessage(message) {
    return message !== '' && message[message.length - 1] > '.' ? `${message}.` : message;
}

export class TForm1 {
    // sceneShown: the setup the picture on the canvas was drawn from, as the
    // core holds it (JSON), or null.
    constructor(core, sceneShown = null) {
        const $ = (id) => document.getElementById(id);
        this.core = core;
        this.sceneShown = sceneShown;
        // Sized by the first scene, as the core draws it.
        this.Image1 = $('Image1');
        this.canvas = this.Image1.getContext('2d');
        this.Button1 = $('Button1');
        // Focused first, while the page stands as the first scene's frame
        // laid it out: a focus lays out the page anew once the window's
        // elements below have changed it.
        this.Button1.focus();
        // Every control of the core's table ranged and wired by its
        // element's data-control.
        this.controls = new PageControls(core.controls, (control) => this.controlInput(control));
        // The window's own controls, those of the table with a slider or a
        // check box in it: a change of any of them redraws the scene, as in
        // the desktop program, and the enlarged view takes them along.
        this.windowControls = this.controls.within($('Form1'));
        this.TrackBar1 = this.controls.element('left');
        this.TrackBar2 = this.controls.element('right');
        this.TrackBar3 = this.controls.element('shift');
        // A finger's − and + beside each slider, named after it.
        const stepNames = () => {
            for (const slider of [this.TrackBar1, this.TrackBar2, this.TrackBar3]) {
                const control = word(slider.element.dataset.wordAriaLabel);
                const [less, more] = slider.stepButtons();
                less.setAttribute('aria-label', words(pageStepLessKey, { control }));
                more.setAttribute('aria-label', words(pageStepMoreKey, { control }));
            }
        };
        for (const slider of [this.TrackBar1, this.TrackBar2, this.TrackBar3])
            slider.element.after(...slider.stepButtons());
        stepNames();
        onLanguageChange(stepNames);
        this.ProgressBar1 = $('ProgressBar1');
        this.CheckBox1 = this.controls.element('leftFlat');
        this.CheckBox2 = this.controls.element('rightFlat');
        this.SaveDialog1 = new TSaveDialog();
        this.extras = $('Extras');
        this.readouts = new ReadoutTables($('Readouts'));
        this.link = new SetupLink(
            {
                link: $('SetupLink'),
                note: $('LinkNote'),
                setup: [$('setup'), $('WorksheetSetup')],
                copy: $('copy-setup'),
                copied: $('SetupCopied'),
                open: $('open-setup'),
            },
            core.page,
            { onLink: (setup) => this.followLink(setup), onReset: () => this.reset() },
        );
        this.gate = new BusyGate(() => this.takePendingLink());
        // The worksheet prints the setup and readouts of the step just made,
        // even where the browser prints before that step's frame.
        window.addEventListener('beforeprint', () => drawAfterFrameNow());
        this.timing = new FieldTiming();
        this.announcer = new Announcer($('Announcer'));
        this.verdict = null;

        const blocked = [$('Form1'), $('Teaching'), this.extras];
        const onShow = () => this.MainMenu1.clearHighlight();
        this.AboutBox = new ModalBox($('AboutBoxLayer'), {
            defaultButton: $('OKButton'),
            closeButton: $('AboutBoxClose'),
            caption: $('AboutBoxCaption'),
            blocked,
            centreOn: $('Form1'),
            onShow,
        });
        this.MessageBox = new ModalBox($('MessageBoxLayer'), {
            defaultButton: $('MessageBoxOK'),
            closeButton: $('MessageBoxClose'),
            caption: $('MessageBoxCaption'),
            blocked,
            centreOn: $('Form1'),
            onShow,
        });
        this.MainMenu1 = new TMainMenu(
            { Bild1: $('Bild1'), speichern1: $('speichern1'), Info1: $('Info1'), dropDown: $('BildMenu') },
            { onSave: () => this.speichern1Click(), onInfo: () => this.Info1Click() },
        );

        this.fieldShown = false;
        this.pendingLink = null;
        // The core's readout rows of the setup drawn last.
        this.readoutCells = [];
        // Each slider's value words as last written: { number, language }.
        this.sliderValuesShown = [];
        this.showAfterStep = () => {
            this.teaching.showReadouts();
            this.showSetup();
            this.readoutCells = this.core.page.readouts(currentLanguage());
            this.showReadoutCells();
        };

        this.Button1.addEventListener('click', () => this.Button1Click());
        $('reset').addEventListener('click', () => this.reset());
        this.lightShown = new LightShown(
            {
                box: $('light'),
                trips: $('trips'),
                tripsText: $('TripsValue'),
                play: $('light-play'),
                sentence: $('LightSentence'),
                charts: $('LightCharts'),
                chart: $('light-chart'),
                profile: $('light-profile'),
                chartReading: $('LightChartReading'),
                profileReading: $('LightProfileReading'),
                legends: { field: $('LegendGrey'), light: $('LegendLight') },
            },
            core,
            core.controls.find((control) => control.key === 'trips'),
            { redraw: () => this.RedrawScene(), tripsChanged: () => this.tripsChanged(), canAct: () => this.teaching.canAct(),
                announce: (text) => this.announcer.say(text) },
        );
        this.teaching = new TeachingView(this);

        // The languages with a catalogue, each named in its own words.
        this.language = $('language');
        this.language.replaceChildren(...languageCodes().map((code) => new Option(languageName(code), code)));
        this.language.value = currentLanguage();
        this.language.addEventListener('change', () => this.languageChange());
        onLanguageChange(() => this.languageChanged());
    }

    // The words change at once; the picture stays, field and all.
    languageChange() {
        setLanguage(this.language.value);
        this.showSetup();
    }

    // The readouts and what a screen reader hears of the setup anew. No run
    // or save holds the page meanwhile: input waits for them, and so does a
    // link, which sets the language.
    languageChanged() {
        this.language.value = currentLanguage();
        this.announcer.clear();
        this.applySetup();
        this.showReadout();
    }

    get busy() {
        return this.gate.busy;
    }

    // Shows the setup of the page's address (or the defaults), then runs the
    // field if the link asks for it. The link's scene is on screen already
    // (firstscene.js); the controls, the readouts, the diagram and the rest
    // follow, which the page is ready after. The controls stand in the
    // document in the designed tab order, so Tab and Shift+Tab lead from the
    // window to the controls below it and back.
    start() {
        this.gate.set(true, 'loading');
        // Its controls are set as the link is followed, below.
        const setup = this.link.read(location.hash);
        // A link typed into the address meanwhile is the newer one.
        this.pendingLink ??= setup;
        this.gate.set(false);
        // The scene is on screen already: the views below the window need
        // not wait for another frame.
        drawAfterFrameNow();
        // The worker for field runs starts once the page is filled.
        setTimeout(() => this.core.startWorker(), 0);
    }

    // Back to the settings a new page starts with: every control of the
    // table at its start, in the language chosen, the progress bar empty,
    // no note.
    reset() {
        this.link.clearNotes();
        this.RowProgress(0);
        this.followLink({ ...this.core.startSetup, lang: currentLanguage() });
    }

    // A change the user made to a control (wired by the table's loop): the
    // window's own redraw the scene, every other is the teaching view's.
    controlInput(control) {
        if (control.key === 'light') {
            this.lightShown.boxInput();
            return;
        }
        if (!this.windowControls.some((held) => held.control === control)) {
            this.teaching.controlInput(control);
            return;
        }
        this.greyFlatSliders();
        this.RedrawScene();
    }

    // A flat mirror's slider is greyed where it stands.
    greyFlatSliders() {
        this.TrackBar1.setEnabled(!this.CheckBox1.checked);
        this.TrackBar2.setEnabled(!this.CheckBox2.checked);
    }

    inputs() {
        return {
            left: this.TrackBar1.position,
            right: this.TrackBar2.position,
            shift: this.TrackBar3.position,
            leftFlat: this.CheckBox1.checked,
            rightFlat: this.CheckBox2.checked,
        };
    }

    paintPicture() {
        this.canvas.putImageData(this.core.picture(), 0, 0);
        markScenePainted();
    }

    // The scene of the setup, the light over it where the setup names it.
    drawScene() {
        this.applySetup();
        this.core.page.redraw();
    }

    // Whether the picture on the canvas is the first scene's, drawn from the
    // setup the core holds now: the window's first redraw need not draw it
    // again. Asked once; any later redraw draws.
    pictureShowsSetup() {
        const shown = this.sceneShown;
        this.sceneShown = null;
        return shown !== null && shown === JSON.stringify(this.core.page.setup());
    }

    // The setup is handed to the core once, as it stands after the redraw:
    // no field, no frame. The step's own frame shows what follows the
    // finger, the picture and the slider; the readouts, the diagram, the
    // link and the picture's words follow once it is on screen, the page
    // "drawing" until then.
    RedrawScene() {
        this.fieldShown = false;
        this.teaching.sceneChanged();
        this.applySetup();
        if (!this.pictureShowsSetup()) {
            this.core.page.redraw();
            this.paintPicture();
        }
        this.lightShown.sceneChanged();
        this.teaching.movePoint();
        this.showSliderValues();
        whenFrameShown(this.showAfterStep);
    }

    // What a slider's value means, read with the value itself.
    // A step moves one slider: the others' words, of the same number in the
    // same language, are kept (each took about 0.15 ms at 4x).
    showSliderValues() {
        const language = currentLanguage();
        const sliders = [this.TrackBar1, this.TrackBar2, this.TrackBar3];
        sliderValueNumbers(this.core.page, this.TrackBar3.position).forEach((number, n) => {
            const shown = this.sliderValuesShown[n];
            if (shown !== undefined && Object.is(shown.number, number) && shown.language === language)
                return;
            this.sliderValuesShown[n] = { number, language };
            sliders[n].setValueText(sliderValueText(n, number));
        });
    }

    // The readout and what a screen reader hears of the setup: the
    // sliders' meaning, the picture in words, and a verdict that changed.
    showReadout() {
        this.readoutCells = this.core.page.readouts(currentLanguage());
        this.showSliderValues();
        this.showReadoutCells();
    }

    showReadoutCells() {
        const cells = this.readouts.show(this.readoutCells);
        // The core has the setup shown: set by every redraw and change of language.
        this.Image1.setAttribute('aria-label', this.core.page.describe(currentLanguage()));
        const verdict = cells.verdict.name;
        if (this.verdict !== null && verdict !== this.verdict)
            this.announcer.say(words(pageAnnounceVerdictKey, { verdict: verdictWord(verdict) }));
        this.verdict = verdict;
    }

    // The light of the same mirrors after other round trips: the picture,
    // the link and the picture's words; the readouts stay.
    tripsChanged() {
        this.drawScene();
        this.paintPicture();
        this.showSetup();
        this.describePicture();
    }

    // The core words the picture as the setup shows it.
    describePicture() {
        this.applySetup();
        this.Image1.setAttribute('aria-label', this.core.page.describe(currentLanguage()));
    }

    // The core runs the field and hands over each row as it is done, shown
    // at once with its progress value; nothing the user does meanwhile acts.
    // afterRun: what a link adds to the field, before the page is idle again.
    async Button1Click(afterRun = null) {
        if (this.busy)
            return;
        this.gate.set(true);
        this.lightShown.fieldStarts();
        this.teaching.fieldStarts();
        this.timing.start();
        await this.core.runField(this.setup(), (step) => {
            this.timing.row();
            for (const row of step.rows)
                this.canvas.putImageData(row.pixels, 0, row.y);
            if (step.progress !== null)
                this.RowProgress(step.progress);
        });
        this.timing.end();
        this.fieldShown = true;
        // A run started in a step's own frame may end before the next frame
        // (in the page itself it always does): what follows the step is shown
        // first, so that the words after the run name the setup's verdict.
        drawAfterFrameNow();
        this.teaching.fieldDone();
        this.showSetup();
        this.describePicture();
        this.announcer.say(words(pageAnnounceFieldKey, { verdict: verdictWord(this.verdict) }));
        await afterRun?.();
        this.gate.set(false);
    }

    RowProgress(value) {
        this.ProgressBar1.setAttribute('aria-valuenow', String(value));
        this.ProgressBar1.firstElementChild.style.width = `${value}%`;
    }

    async speichern1Click() {
        if (this.busy)
            return;
        this.gate.set(true, 'saving');
        let failure = null;
        try {
            await this.SaveDialog1.save(() => this.core.bmp());
        } catch (error) {
            failure = error;
        }
        this.gate.set(false);
        if (failure !== null)
            await this.showError(failure.message);
    }

    Info1Click() {
        return this.AboutBox.show();
    }

    async showError(message) {
        document.getElementById('MessageText').textContent = shownMessage(message);
        await this.MessageBox.show();
    }

    // A link that came while the page was busy is taken once it is idle.
    takePendingLink() {
        if (this.pendingLink === null)
            return;
        const setup = this.pendingLink;
        this.pendingLink = null;
        this.followLink(setup);
    }

    // Sets the controls as a link's setup says (parseSetup's, whose invalid
    // parts are at their defaults) and redraws.
    followLink(setup) {
        if (this.busy) {
            this.pendingLink = setup;
            return;
        }
        this.setControls(setup);
        this.RedrawScene();
        setPageState('ready');
        if (setup.field)
            this.Button1Click(() => this.teaching.takeLinkAfterField(setup));
    }

    // Every control the setup names, by the table's loop.
    setControls(setup) {
        this.controls.show(setup);
        this.greyFlatSliders();
        if (setup.lang !== currentLanguage())
            setLanguage(setup.lang);
        this.teaching.takeLink(setup);
        this.lightShown.takeLink(setup);
    }

    // The setup shown, field included, as the link names it: every control
    // as its elements hold it (one the page does not show at its start),
    // the field and its motion as the page shows them.
    setup() {
        return {
            ...this.controls.setup({ ...this.core.startSetup, field: this.fieldShown }), ...this.teaching.setupParts(),
            ...this.lightShown.setupParts(), lang: currentLanguage(),
        };
    }

    // The core takes the whole setup, on and off states and all, by one door.
    applySetup() {
        this.core.page.setSetup(this.setup());
    }

    // The address names the setup shown.
    showSetup() {
        this.link.show(this.setup());
    }
}
