/* libobs's internal header includes libcaption's, which Debian does not ship; nothing of it is
   used where that header is read here (the output's pause data), so it is left empty. */
