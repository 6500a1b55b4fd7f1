-- The host functions as the scripts see them, on the real archive.
caso("listar una carpeta que falta", function()
	falla(function() listar("nada") end, "falta la carpeta")
end)

caso("compilar no corre el guion", function()
	local f = compilar("reglas/shared/Config", {})
	igual(type(f), "function")
end)

caso("avisarFallo cuenta en la lista del anfitrión", function()
	local antes = fallosDelAnfitrion()
	avisarFallo("a propósito")
	igual(fallosDelAnfitrion(), antes + 1)
end)
