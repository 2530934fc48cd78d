// The menu bar: "Bild" drops down "speichern"; "Info" is a command on the bar.
// Using the menu leaves the keyboard focus where it was.

export class TMainMenu {
    constructor({ Bild1, speichern1, Info1, dropDown }, { onSave, onInfo }) {
        this.Bild1 = Bild1;
        this.dropDown = dropDown;
        for (const item of [Bild1, speichern1, Info1])
            item.addEventListener('mousedown', (event) => event.preventDefault());

        Bild1.addEventListener('click', () => (this.isOpen() ? this.close() : this.open()));
        speichern1.addEventListener('click', () => {
            this.close();
            onSave();
        });
        Info1.addEventListener('click', () => {
            this.close();
            onInfo();
        });
        // Open, the drop-down follows the pointer from "Bild" to "Info".
        Info1.addEventListener('pointerenter', () => this.close());
        document.addEventListener('pointerdown', (event) => {
            if (this.isOpen() && !Bild1.parentElement.contains(event.target))
                this.close();
        }, true);
        document.addEventListener('keydown', (event) => {
            if (!this.isOpen())
                return;
            if (event.key === 'Escape') {
                this.close();
                event.preventDefault();
                event.stopPropagation();
            } else if (event.key === 'Enter' || event.key === ' ') {
                event.preventDefault();
                event.stopPropagation();
                speichern1.click();
            }
        }, true);
    }

    isOpen() {
        return !this.dropDown.hidden;
    }

    open() {
        this.dropDown.hidden = false;
        this.Bild1.setAttribute('aria-expanded', 'true');
        this.Bild1.classList.add('open');
    }

    close() {
        this.dropDown.hidden = true;
        this.Bild1.setAttribute('aria-expanded', 'false');
        this.Bild1.classList.remove('open');
    }
}
