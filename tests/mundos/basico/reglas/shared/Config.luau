return { Nombre = "basico" }
