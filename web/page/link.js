// The page's address after "#" holds the setup in the renderer's words:
// left=66&right=30&shift=-6&left-flat&right-flat&field&phase=90&wave&beam&ray=20&tem=1,0&more&lang=en
// The core reads and writes it (readLink, writeLink) and words what its
// reader passed over (linkNotes), from the table of controls; here only
// what a user pasted is cut down to its setup.

// The setup part of what a user pasted: a whole link (from "#" on; a link
// without "#" names the start settings) or a setup alone, "#" or not.
export function pastedSetup(text) {
    const trimmed = text.trim();
    const hash = trimmed.indexOf('#');
    if (hash >= 0)
        return trimmed.slice(hash);
    if (/^[a-z][a-z0-9+.-]*:/i.test(trimmed))
        return '';
    return trimmed === '' ? '' : `#${trimmed}`;
}
