return "cliente"
