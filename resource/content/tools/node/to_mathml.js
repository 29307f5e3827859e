// LaTeX to MathML for the formula pictures, a whole batch per run so that node starts
// once: reads a JSON array of LaTeX strings on stdin, writes a JSON array of
// {"mathml": ...} or {"error": ...} objects, in the same order, on stdout.
"use strict";
const temml = require("temml");

let input = "";
process.stdin.setEncoding("utf8");
process.stdin.on("data", (chunk) => { input += chunk; });
process.stdin.on("end", () => {
  const out = JSON.parse(input).map((latex) => {
    try {
      return { mathml: temml.renderToString(latex, { displayMode: true, xml: true, throwOnError: true }) };
    } catch (e) {
      return { error: String(e.message || e) };
    }
  });
  process.stdout.write(JSON.stringify(out));
});
