// Prints a workflow file as JSON, for jq to read: YAML 1.2 as GitHub reads
// a workflow (`on` a string, not a truth value), through the yaml package
// that tools/setup.sh installs beside the linter. A file the package reads
// with an error or a warning, or that holds more than one document, fails
// rather than giving what it could make of it.
//
//   node yaml-json.js INSTALL_DIR WORKFLOW
"use strict";
const fs = require("fs");
const path = require("path");

const [installDir, workflow] = process.argv.slice(2);
if (!installDir || !workflow) {
  console.error("usage: node yaml-json.js INSTALL_DIR WORKFLOW");
  process.exit(2);
}
let YAML;
try {
  YAML = require(path.resolve(installDir, "node_modules", "yaml"));
} catch {
  console.error(`yaml-json: no yaml package in ${installDir}; tools/setup.sh installs it`);
  process.exit(1);
}
const documents = YAML.parseAllDocuments(fs.readFileSync(workflow, "utf-8"), { uniqueKeys: true });
const problems = documents.flatMap((document) => [...document.errors, ...document.warnings]);
if (documents.length !== 1 || problems.length > 0) {
  for (const problem of problems)
    console.error(`${workflow}: ${problem.message}`);
  if (documents.length !== 1)
    console.error(`${workflow}: ${documents.length} documents, not one`);
  process.exit(1);
}
console.log(JSON.stringify(documents[0].toJS()));
