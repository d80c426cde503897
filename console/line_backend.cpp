// The line-mode backend.
