#!/usr/bin/env node
// A small static server for the browser build: it serves the page's own files
// (.html, .js, .wasm, .data at the top of build/web, by default) on 127.0.0.1
// only, GET and HEAD only: nothing in subfolders (the build's libraries and
// their sources live there), nothing hidden, gzipped when the browser takes it.
// Usage: web-server.mjs [--root DIR] [--port N] [--exact-port]
// (port 0: any free port; a taken port falls back to any free one unless --exact-port).
// It prints "Serving http://127.0.0.1:PORT/woofden.html" once it listens.
import { createServer } from "node:http";
import { createReadStream, promises as fs } from "node:fs";
import { createGzip } from "node:zlib";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const root = path.resolve(option("--root", path.join(here, "..", "build", "web")));
const port = Number(option("--port", "8080"));
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`web-server: the port must be a whole number from 0 to 65535, not ${option("--port")}.`);
  process.exit(2);
}

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// The file a request names at the top of root, or null: no folders, no hidden names, no other kinds.
async function fileFor(urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath.split("?")[0]);
  } catch {
    return null;
  }
  if (decoded === "/") decoded = "/woofden.html";
  if (decoded.includes("\0")) return null;
  const name = decoded.slice(1);
  if (!/^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/.test(name) || !(path.extname(name) in types)) return null;
  const file = path.join(root, name);
  try {
    const stat = await fs.stat(file);
    return stat.isFile() ? { file, size: stat.size } : null;
  } catch {
    return null;
  }
}

const server = createServer(async (request, response) => {
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  const found = await fileFor(request.url || "/");
  if (!found) {
    response.writeHead(404, { "Content-Type": "text/plain" }).end("Not found\n");
    return;
  }
  const headers = {
    "Content-Type": types[path.extname(found.file)] || "application/octet-stream",
    "Cache-Control": "no-cache",
    "X-Content-Type-Options": "nosniff",
  };
  const gzip = /\bgzip\b/.test(request.headers["accept-encoding"] || "");
  if (gzip) headers["Content-Encoding"] = "gzip";
  else headers["Content-Length"] = found.size;
  response.writeHead(200, headers);
  if (request.method === "HEAD") {
    response.end();
    return;
  }
  const stream = createReadStream(found.file);
  stream.on("error", () => response.destroy());
  (gzip ? stream.pipe(createGzip()) : stream).pipe(response);
});

let fellBack = false;
server.on("error", (error) => {
  if (error.code === "EADDRINUSE" && port !== 0 && !args.includes("--exact-port") && !fellBack) {
    fellBack = true;
    console.error(`web-server: port ${port} is taken; using a free one instead.`);
    server.listen(0, "127.0.0.1");
    return;
  }
  console.error(`web-server: cannot listen on 127.0.0.1:${port}: ${error.message}`);
  process.exit(1);
});
server.listen(port, "127.0.0.1");
server.on("listening", () => {
  console.log(`Serving http://127.0.0.1:${server.address().port}/woofden.html (from ${root})`);
});
