// Keeps the drawing library non-empty while its parts are being written.
