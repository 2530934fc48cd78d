// The page's modules joined into one module script, for the page that is one
// file: each module in its own function scope that hands on what it exports,
// every module after those it imports. They keep to one form for that:
// single-line `import { a, b } from './x.js';` and `export` before a
// top-level function, class or const. A name a module imports that the
// other does not export throws, as loading the modules apart would fail: so a
// word key misspelt in an import from wordkeys.js stops the build.

const importLine = /^import\s*\{([^}]*)\}\s*from\s*'\.\/([\w-]+\.js)';\s*$/u;
const exportLine = /^export\s+(?:async\s+)?(?:function\*?|class|const|let)\s+([A-Za-z_$][\w$]*)/u;

// The names a module's source imports from `from`.
export function importedNames(source, from) {
    return source.split('\n').map((line) => importLine.exec(line)).filter((m) => m !== null && m[2] === from)
        .flatMap((m) => m[1].split(',').map((text) => text.trim()).filter((text) => text !== ''));
}

function readModule(name, source) {
    const imports = [];
    const exports = [];
    const lines = source.split('\n').map((line, n) => {
        if (/^import\b/u.test(line)) {
            const m = importLine.exec(line);
            if (!m)
                throw new Error(`${name}:${n + 1}: only "import { a, b } from './x.js';" on one line is supported`);
            const names = m[1].split(',').map((text) => text.trim()).filter((text) => text !== '');
            imports.push({ from: m[2], names, line: n + 1 });
            return '';
        }
        if (/^export\b/u.test(line)) {
            const m = exportLine.exec(line);
            if (!m)
                throw new Error(`${name}:${n + 1}: only "export" before a function, class or const is supported`);
            exports.push(m[1]);
            return line.replace(/^export\s+/u, '');
        }
        return line;
    });
    return { name, imports, exports, body: lines.join('\n') };
}

// Every module after the modules it imports.
function ordered(entry, sourceOf) {
    const done = new Map();
    const visiting = new Set();
    const visit = (name) => {
        if (done.has(name))
            return;
        if (visiting.has(name))
            throw new Error(`import cycle through ${name}`);
        visiting.add(name);
        const module = readModule(name, sourceOf(name));
        for (const { from, names, line } of module.imports) {
            visit(from);
            const missing = names.filter((imported) => !done.get(from).exports.includes(imported));
            if (missing.length > 0)
                throw new Error(`${name}:${line}: ${from} exports no ${missing.join(', ')}`);
        }
        visiting.delete(name);
        done.set(name, module);
    };
    visit(entry);
    return [...done.values()];
}

// The script of `entry` and every module it imports; sourceOf(name) gives a
// module's text.
export function bundle(entry, sourceOf) {
    const seen = new Map();
    return ordered(entry, sourceOf).map((module) => {
        for (const name of module.exports) {
            if (seen.has(name))
                throw new Error(`${name} is exported by both ${seen.get(name)} and ${module.name}`);
            seen.set(name, module.name);
        }
        const names = module.exports.join(', ');
        return `// ${module.name}\nconst { ${names} } = (() => {\n${module.body}\nreturn { ${names} };\n})();\n`;
    }).join('\n');
}
