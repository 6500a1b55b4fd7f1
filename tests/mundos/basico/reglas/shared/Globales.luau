-- A module's global assignments stay in its own environment.
Fuga = "de Globales"
return {
	script = script,
	leer = function()
		return Fuga
	end,
	reloj = os.clock(),
}
