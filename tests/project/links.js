// Every relative link of the project's Markdown documents must reach a file
// or folder of the clone, and a link with #anchor into a Markdown file one
// of its headings, as the hosting site makes their anchors.
//
//   node links.js TOP_DIR
//
// reads README.md, CONTRIBUTING.md and every .md under docs/ and tests/;
// prints each broken link as file:line: link: why, and exits 1 if any.
"use strict";
const fs = require("fs");
const path = require("path");

// The text with what is code blanked out, fenced or indented blocks and
// inline spans, keeping every line break so that offsets keep their lines.
function withoutCode(text) {
  const blank = (s) => s.replace(/[^\n]/g, " ");
  const lines = text.split("\n");
  let fence = null, indented = false, inList = false, previousBlank = true;
  const kept = lines.map((line) => {
    const opening = /^ {0,3}(`{3,}|~{3,})/.exec(line);
    if (fence) {
      if (opening && opening[1][0] === fence[0] && opening[1].length >= fence.length)
        fence = null;
      return blank(line);
    }
    if (opening) {
      fence = opening[1];
      return blank(line);
    }
    const isBlank = line.trim() === "";
    if (/^ {0,3}([-*+]|\d+[.)]) /.test(line))
      inList = true;
    else if (!isBlank && !/^\s/.test(line))
      inList = false;
    indented = /^( {4}|\t)/.test(line) && !inList && (previousBlank || indented);
    previousBlank = isBlank;
    return indented ? blank(line) : line;
  });
  return kept.join("\n").replace(/(`+)[^`][\s\S]*?\1/g, blank);
}

// A heading's anchor: lower case, its markup and punctuation gone (letters,
// digits, marks, underscores, spaces and hyphens stay), spaces as hyphens.
function slug(heading) {
  return heading
    .replace(/!?\[([^\]]*)\]\([^)]*\)/g, "$1")
    .replace(/<[^>]*>/g, "")
    .toLowerCase()
    .replace(/[^\p{L}\p{M}\p{N}\p{Pc} -]/gu, "")
    .replace(/ /g, "-");
}

// The anchors of a document's headings, a repeated one numbered from -1.
function anchors(text) {
  const seen = new Map();
  const found = new Set();
  const lines = withoutCode(text).split("\n");
  lines.forEach((line, i) => {
    let heading = /^ {0,3}#{1,6}[ \t]+(.*?)(?:[ \t]+#+)?[ \t]*$/.exec(line)?.[1];
    if (heading === undefined && i + 1 < lines.length && line.trim() !== "" &&
        /^ {0,3}(=+|-+)[ \t]*$/.test(lines[i + 1]) && !/^ {0,3}([-*+]|\d+[.)]) /.test(line))
      heading = line.trim();
    if (heading === undefined)
      return;
    const base = slug(heading.trim());
    const count = seen.get(base) || 0;
    seen.set(base, count + 1);
    found.add(count === 0 ? base : `${base}-${count}`);
  });
  return found;
}

// The links of a document, each with its line: inline links and pictures
// (whose text may run over lines), and reference definitions.
function links(text) {
  const code = withoutCode(text);
  const found = [];
  const lineAt = (offset) => code.slice(0, offset).split("\n").length;
  for (const m of code.matchAll(/\]\(\s*(<[^>\n]*>|[^\s)]+)(?:\s+(?:"[^"]*"|'[^']*'))?\s*\)/g))
    found.push({ line: lineAt(m.index), target: m[1].replace(/^<|>$/g, "") });
  for (const m of code.matchAll(/^ {0,3}\[[^\]]+\]:[ \t]*(<[^>\n]*>|\S+)/gm))
    found.push({ line: lineAt(m.index), target: m[1].replace(/^<|>$/g, "") });
  return found;
}

// What is wrong with one link of the document at file, or null.
function problem(top, file, target) {
  if (/^[a-z][a-z0-9+.-]*:/i.test(target) || target.startsWith("//"))
    return null;  // not relative: another site, mail
  const hash = target.indexOf("#");
  const linkPath = decodeURIComponent(hash < 0 ? target : target.slice(0, hash));
  const anchor = hash < 0 ? null : decodeURIComponent(target.slice(hash + 1));
  const resolved = linkPath === "" ? file
    : linkPath.startsWith("/") ? path.join(top, linkPath)
    : path.join(path.dirname(file), linkPath);
  if (!fs.existsSync(resolved))
    return `no such file ${path.relative(top, resolved)}`;
  if (anchor === null || !resolved.endsWith(".md"))
    return null;
  if (!anchors(fs.readFileSync(resolved, "utf-8")).has(anchor))
    return `no heading with the anchor #${anchor} in ${path.relative(top, resolved)}`;
  return null;
}

// The documents whose links are checked.
function documents(top) {
  const found = ["README.md", "CONTRIBUTING.md"].map((name) => path.join(top, name));
  const walk = (dir) => {
    if (!fs.existsSync(dir))
      return;
    for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name < b.name ? -1 : 1)) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory())
        walk(full);
      else if (entry.name.endsWith(".md"))
        found.push(full);
    }
  };
  walk(path.join(top, "docs"));
  walk(path.join(top, "tests"));
  return found;
}

function check(top) {
  const broken = [];
  let checked = 0;
  for (const file of documents(top)) {
    const name = path.relative(top, file);
    if (!fs.existsSync(file)) {
      broken.push(`${name}: missing`);
      continue;
    }
    for (const link of links(fs.readFileSync(file, "utf-8"))) {
      ++checked;
      const why = problem(top, file, link.target);
      if (why)
        broken.push(`${name}:${link.line}: ${link.target}: ${why}`);
    }
  }
  return { broken, checked };
}

module.exports = { withoutCode, slug, anchors, links, problem, check };

if (require.main === module) {
  const top = process.argv[2];
  if (!top) {
    console.error("usage: node links.js TOP_DIR");
    process.exit(2);
  }
  const { broken, checked } = check(path.resolve(top));
  for (const line of broken)
    console.log(line);
  console.log(`links: ${checked} checked, ${broken.length} broken`);
  process.exit(broken.length === 0 ? 0 : 1);
}
