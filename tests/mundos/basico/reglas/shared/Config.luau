-- The fixture's tunable table: only the entries the engine reads, with the game's own shapes.
return {
	Nombre = "basico",
	Depurar = false,
	Saltos = { "tanques", "zords", "fin" },
	Duelo = { Centro = Vector3.new(0, 178, 0) },
	Equipos = {
		{ id = "Vulcano", nave = "Nave Fénix" },
		{ id = "Glaciar", nave = "Nave Aurora" },
	},
	Roles = {
		{ id = "Capitan", icono = "👑", nombre = "Líder", tarea = "Apoya a su equipo" },
		{ id = "Piloto", icono = "🦿", nombre = "Piloto", tarea = "Mueve el robot" },
		{ id = "Combate", icono = "👊", nombre = "Combate", tarea = "Ataca con los dos brazos" },
	},
	-- Where each ship's bridge floor lies (top of the floor disc).
	Puentes = { Vector3.new(0, 300, 200), Vector3.new(0, 300, -200) },
}
