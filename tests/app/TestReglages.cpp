// (en cours)
