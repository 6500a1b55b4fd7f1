-- Walking on foot: the floor test, sliding along walls, steps, jumps, pushes and the force
-- field, on the fixture arena (floor top at the duel centre's height, blocks around it).
local DT = 1 / 60

local function nuevoJuego()
	local J = compilar("motor/juego", getfenv())()
	J.empezar()
	return J, J.W
end

local function raizDe(W)
	return W.jugador.Character.HumanoidRootPart
end

-- Puts the local player in the duel at `desde` (offset from the centre, at standing height)
-- and takes the first walking step, which turns the camera to face the centre.
local function aDuelo(J, W, desde)
	local c = J.config.Duelo.Centro
	J.partida:SetAttribute("Duelista1", W.jugador.UserId)
	raizDe(W).CFrame = W.geo.CFrame.new(c + desde)
	J.paso(DT, 0, 0)
	return c
end

-- Turns the camera so that "forward" (mz = -1) walks along the world direction (dx, dz).
local function mirarHacia(J, dx, dz)
	local giro = J.estadoCaminar()
	J.girar(giro - math.atan2(-dx, -dz), 0)
end

caso("la prueba del suelo, punto por punto", function()
	local J, W = nuevoJuego()
	local c = J.config.Duelo.Centro
	local arena = W.espacio.Arena
	local naves = W.espacio.Naves
	local puente = J.config.Puentes[1]
	local casos = {
		-- name, point, centre, folder, floor top, wall
		{ "centro", c + vector.create(0, 3, 0), c, arena, c.Y, false },
		{ "dentro del muro", c + vector.create(10, 3, 0), c, arena, c.Y, true },
		{ "sobre el escalón bajo", c + vector.create(-10, 3, 0), c, arena, c.Y + 1, false },
		{ "contra la repisa alta", c + vector.create(-10, 3, 10), c, arena, c.Y, true },
		{ "bajo la viga (encima de la cabeza)", c + vector.create(0, 3, -10), c, arena, c.Y, false },
		{ "bloque invisible", c + vector.create(10, 3, 20), c, arena, c.Y, false },
		{ "bloque sin colisión", c + vector.create(-10, 3, -20), c, arena, c.Y, false },
		{ "fuera de todo", c + vector.create(0, 3, 45), c, arena, -1e9, false },
		{ "carpeta por defecto: Arena", c + vector.create(0, 3, 0), c + vector.create(0, 0, 1), nil, c.Y, false },
		{ "disco del puente bajo el techo", puente + vector.create(0, 3, -5), puente, naves, puente.Y, false },
		{ "fuera del disco del puente", puente + vector.create(0, 3, -31), puente, naves, -1e9, false },
		{ "asiento en el puente", puente + vector.create(-8, 3, 12), puente, naves, puente.Y, true },
	}
	for _, k in casos do
		local alto, pared = J.suelo(k[2], k[3], k[4])
		cerca(alto, k[5], 1e-3, k[1] .. ": suelo")
		igual(pared, k[6], k[1] .. ": pared")
	end
end)

caso("caminar por la arena", function()
	local casos = {
		-- name, start offset, direction (dx, dz), steps, expected offset check
		{ "avanza en llano y pasa bajo la viga", vector.create(0, 3, 5), 0, -1, 60, function(p)
			cerca(p.Z, 5 - 16, 0.05, "z")
			cerca(p.X, 0, 1e-3, "x")
			cerca(p.Y, 3, 1e-3, "y")
		end },
		{ "el muro detiene el paso en X", vector.create(5.1, 3, 0), 1, 0, 60, function(p)
			cierto(p.X < 9 and p.X > 9 - 0.3, "x junto al muro: " .. p.X)
		end },
		{ "en diagonal contra el muro desliza en Z", vector.create(5.1, 3, 0), 1, 1, 60, function(p)
			cierto(p.X < 9, "x no cruza el muro: " .. p.X)
			cerca(p.Z, 16 / math.sqrt(2), 0.05, "z sigue")
		end },
		{ "sube un escalón bajo", vector.create(-5, 3, 0), -1, 0, 24, function(p)
			cerca(p.X, -5 - 24 * 16 * DT, 0.05, "x")
			cerca(p.Y, 4, 1e-3, "y sobre el escalón")
		end },
		{ "la repisa alta es pared", vector.create(-5, 3, 10), -1, 0, 60, function(p)
			cierto(p.X > -8 and p.X < -8 + 0.3, "x junto a la repisa: " .. p.X)
			cerca(p.Y, 3, 1e-3, "y")
		end },
		{ "invisible no frena", vector.create(-3, 3, 21), 1, 0, 60, function(p)
			cerca(p.X, 13, 0.05, "x")
		end },
		{ "el campo de fuerza para a 27.5", vector.create(20, 3, 5), 1, 0, 60, function(p)
			cerca(math.sqrt(p.X * p.X + p.Z * p.Z), 27.5, 1e-3, "radio")
		end },
	}
	for _, k in casos do
		local J, W = nuevoJuego()
		local c = aDuelo(J, W, k[2])
		mirarHacia(J, k[3], k[4])
		for _ = 1, k[5] do
			J.paso(DT, 0, -1)
		end
		local ok, e = pcall(k[6], raizDe(W).CFrame.Position - c)
		if not ok then
			error(k[1] .. ": " .. tostring(e), 0)
		end
	end
end)

caso("en el borde del campo se desliza alrededor", function()
	local J, W = nuevoJuego()
	local c = aDuelo(J, W, vector.create(27.5, 3, 0))
	mirarHacia(J, 0, 1)
	local antes = 0
	for i = 1, 60 do
		J.paso(DT, 0, -1)
		local d = raizDe(W).CFrame.Position - c
		cierto(math.sqrt(d.X * d.X + d.Z * d.Z) <= 27.5 + 1e-3, "dentro del campo")
		local angulo = math.atan2(d.Z, d.X)
		cierto(angulo > antes, "avanza alrededor en el paso " .. i)
		antes = angulo
	end
	cierto(antes > 0.3, "recorrió un arco")
end)

caso("el primer paso mira al centro", function()
	local casos = {
		{ vector.create(-5, 3, 0), -math.pi / 2 },
		{ vector.create(0, 3, 10), 0 },
		{ vector.create(5, 3, -5), math.atan2(5, -5) },
	}
	for _, k in casos do
		local J, W = nuevoJuego()
		aDuelo(J, W, k[1])
		cerca(J.estadoCaminar(), k[2], 1e-4, "giro")
		igual(J.cuerpo, true, "caminando")
	end
end)

caso("saltar solo desde el suelo", function()
	local J, W = nuevoJuego()
	local c = aDuelo(J, W, vector.create(0, 3, 0))
	J.tecla("Space", "Keyboard", true)
	J.tecla("Space", "Keyboard", false)
	J.paso(DT, 0, 0)
	local y1 = raizDe(W).CFrame.Position.Y - c.Y
	cierto(y1 > 3.5, "subió: " .. y1)
	-- A jump pressed in the air is forgotten.
	J.tecla("ButtonA", "Gamepad1", true)
	J.tecla("ButtonA", "Gamepad1", false)
	J.paso(DT, 0, 0)
	igual(J.salta, false, "el salto en el aire se olvida")
	local alto = 0
	for _ = 1, 90 do
		J.paso(DT, 0, 0)
		alto = math.max(alto, raizDe(W).CFrame.Position.Y - c.Y)
	end
	cerca(raizDe(W).CFrame.Position.Y - c.Y, 3, 1e-3, "aterrizó")
	cierto(alto < 3 + 44 * 44 / 260 + 1, "una sola subida")
	for _ = 1, 10 do
		J.paso(DT, 0, 0)
		cerca(raizDe(W).CFrame.Position.Y - c.Y, 3, 1e-3, "sin segundo salto")
	end
end)

caso("empujes de las reglas", function()
	local J, W = nuevoJuego()
	local c = aDuelo(J, W, vector.create(0, 3, 0))
	local raiz = raizDe(W)
	raiz.AssemblyLinearVelocity = vector.create(30, 0, 0)
	J.paso(DT, 0, 0)
	local v = raiz.AssemblyLinearVelocity
	cerca(v.X, 30 * math.exp(-4 * DT), 1e-3, "el empuje decae")
	igual(v.Y, 0, "sin velocidad vertical")
	cerca(raiz.CFrame.Position.X - c.X, v.X * DT, 1e-3, "el empuje mueve")
	-- An upward push lifts the character.
	raiz.AssemblyLinearVelocity = vector.create(0, 50, 0)
	J.paso(DT, 0, 0)
	cerca(raiz.CFrame.Position.Y - c.Y, 3 + 50 * DT, 1e-3, "subida del empuje")
end)

caso("sentado no camina y al levantarse deja de caminar", function()
	local J, W = nuevoJuego()
	aDuelo(J, W, vector.create(0, 3, 0))
	igual(J.cuerpo, true)
	J.sentarse("Piloto")
	J.tecla("Space", "Keyboard", true)
	J.paso(DT, 0, -1)
	igual(J.cuerpo, nil, "sentado no camina")
	igual(J.salta, false, "el salto pedido sentado se olvida")
end)

caso("a pie en el puente de la nave", function()
	local J, W = nuevoJuego()
	local puente = J.config.Puentes[1]
	W.jugador:SetAttribute("APie", puente)
	raizDe(W).CFrame = W.geo.CFrame.new(puente + vector.create(0, 3, -5))
	J.paso(DT, 0, 0)
	cierto(J.enDuelo(), "camina en el puente")
	mirarHacia(J, 0, -1)
	for _ = 1, 30 do
		J.paso(DT, 0, -1)
	end
	local p = raizDe(W).CFrame.Position - puente
	-- The ceiling disc 18 up is over the head, not a wall.
	cerca(p.Z, -5 - 30 * 16 * DT, 0.05, "avanzó bajo el techo")
	cerca(p.Y, 3, 1e-3, "sobre el piso")
end)

caso("el suelo que aún no llegó se busca otra vez", function()
	local J, W = nuevoJuego()
	local puente = J.config.Puentes[1]
	local naves = W.espacio.Naves
	naves.Parent = nil
	W.jugador:SetAttribute("APie", puente)
	raizDe(W).CFrame = W.geo.CFrame.new(puente + vector.create(0, 3, -5))
	J.paso(DT, 0, 0)
	J.paso(DT, 0, 0)
	local y = raizDe(W).CFrame.Position.Y
	cierto(y < puente.Y + 3, "sin suelo cae")
	naves.Parent = W.espacio
	J.paso(DT, 0, 0)
	cerca(raizDe(W).CFrame.Position.Y, puente.Y + 3, 1e-3, "de vuelta sobre el piso")
end)
