// The link check's rules, each against cases where a slip would let a
// broken link through or fail a good one: the anchors made of headings,
// what counts as code, and what a link is.
//
//   node links_test.js
"use strict";
const assert = require("assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { slug, anchors, links, problem } = require("./links.js");

const failures = [];
function expect(name, actual, expected) {
  try {
    assert.deepStrictEqual(actual, expected);
  } catch {
    failures.push(`${name}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(actual)}`);
  }
}

// A heading and its anchor.
for (const [heading, anchor] of [
  ["The two commands", "the-two-commands"],
  ["Windows: the download, what users meet, the Visual Studio build",
   "windows-the-download-what-users-meet-the-visual-studio-build"],
  ["2026-12-21, later: 10 rounds", "2026-12-21-later-10-rounds"],
  ["Coordonnées de la Souris", "coordonnées-de-la-souris"],
  ["The `make kit` zip", "the-make-kit-zip"],
  ["**The runner** and [its report](docs/x.md)", "the-runner-and-its-report"],
  ["snake_case stays", "snake_case-stays"],
  ["Two  spaces", "two--spaces"],
])
  expect(`slug of "${heading}"`, slug(heading), anchor);

// The anchors of a document: ATX and underlined headings, closing hashes,
// repeats numbered, nothing from code.
expect("anchors", [...anchors([
  "# Top #", "", "Underlined", "==========", "", "Also underlined", "---",
  "## Again", "## Again", "", "```", "# not a heading", "```", "",
  "    # indented code", "", "- a list item", "",
].join("\n"))].sort(), ["again", "again-1", "also-underlined", "top", "underlined"]);

// The links of a document, with their lines.
for (const [name, text, expected] of [
  ["inline link and picture", "see [a](a.md) and\n![b](b.png \"title\")",
   [{ line: 1, target: "a.md" }, { line: 2, target: "b.png" }]],
  ["link text over two lines", "[a long\ntext](docs/x.md#part)", [{ line: 2, target: "docs/x.md#part" }]],
  ["angle brackets", "[a](<with space.md>)", [{ line: 1, target: "with space.md" }]],
  ["reference definition", "text\n\n[ref]: tools/kit.sh", [{ line: 3, target: "tools/kit.sh" }]],
  ["inline code", "`[a](not-a-link.md)` and [b](b.md)", [{ line: 1, target: "b.md" }]],
  ["fenced code", "```\n[a](no.md)\n```\n[b](b.md)", [{ line: 4, target: "b.md" }]],
  ["indented code after a blank line", "text\n\n    [a](no.md)\n\n[b](b.md)", [{ line: 5, target: "b.md" }]],
  ["a list item's indented line is text", "- item\n\n    [a](a.md)", [{ line: 3, target: "a.md" }]],
])
  expect(`links of ${name}`, links(text), expected);

// One link against files: a scratch clone with a document, a file and a
// folder.
const top = fs.mkdtempSync(path.join(os.tmpdir(), "links-test-"));
fs.mkdirSync(path.join(top, "docs"));
fs.writeFileSync(path.join(top, "docs", "guide.md"), "# Guide\n\n## The kit's report\n");
fs.writeFileSync(path.join(top, "docs", "shot.png"), "");
fs.writeFileSync(path.join(top, "README.md"), "# Read me\n");
const readme = path.join(top, "README.md");
for (const [target, expected] of [
  ["docs/guide.md", null],
  ["docs/guide.md#the-kits-report", null],
  ["docs/guide.md#the-kit-report", "no heading with the anchor #the-kit-report in docs/guide.md"],
  ["docs/missing.md", "no such file docs/missing.md"],
  ["docs/", null],
  ["docs/shot.png#anything", null],
  ["#read-me", null],
  ["#nowhere", "no heading with the anchor #nowhere in README.md"],
  ["/docs/guide.md", null],
  ["docs/guide%2Emd", null],
  ["https://example.org/nowhere.md", null],
  ["mailto:someone@example.org", null],
])
  expect(`link ${target}`, problem(top, readme, target), expected);
// From a document in a folder, a link starts from that folder.
const guide = path.join(top, "docs", "guide.md");
for (const [target, expected] of [
  ["shot.png", null],
  ["../README.md#read-me", null],
  ["README.md", "no such file docs/README.md"],
])
  expect(`link ${target} from docs/`, problem(top, guide, target), expected);
fs.rmSync(top, { recursive: true });

for (const failure of failures)
  console.log(`FAIL  ${failure}`);
console.log(failures.length === 0 ? "link rules: every case holds" : `link rules: ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
