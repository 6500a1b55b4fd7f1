return "servidor"
