-- Replication between a room's world and the players' worlds on the fixture rules: values and
-- records both ways, a server's changes reaching the clients, the snapshot of a person who
-- joins, and hostile input from either side.
local DT = 1 / 60
local v = vector.create
local pack = string.pack

local function sala(depurar)
	local env = setmetatable({ DEPURAR = depurar }, { __index = getfenv() })
	return compilar("motor/servidor", env)()
end

local function juego()
	local J = compilar("motor/juego", setmetatable({}, { __index = getfenv() }))()
	J.conectar()
	return J
end

-- One room step: the batch for everyone and each person's own batch reach the games.
local function paso(S, gente)
	local comun, propios = S.paso(DT)
	for id, J in gente do
		J.recibir(comun)
		if propios[id] then
			J.recibir(propios[id])
		end
	end
	return comun, propios
end

-- A room with the persons named (ids 1, 2...), each in a game of its own that took the
-- room's snapshot, and one step so that everybody knows everybody.
local function partida(...)
	local S = sala(false)
	local gente = {}
	for id, nombre in { ... } do
		local J = juego()
		J.recibir(S.entrar(id, nombre))
		J.arrancar(id)
		gente[id] = J
	end
	paso(S, gente)
	return S, gente
end

-- What each game queued goes to the room.
local function subir(S, gente)
	for id, J in gente do
		local s = J.red.volcarCliente()
		if s ~= "" then
			S.recibir(id, s)
		end
	end
end

-- The records of a batch, read with the layouts of the protocol (values with R.sacar).
local function registros(R, s)
	local lista = {}
	local i = 1
	while i <= #s do
		local k = string.char(string.byte(s, i))
		i += 1
		local r = { tipo = k }
		local n
		if k == "T" then
			r.reloj, i = string.unpack("<d", s, i)
		elseif k == "N" then
			r.id, r.clase, r.padre, n, i = string.unpack("<I4s1I4I2", s, i)
			r.props = {}
			for _ = 1, n do
				local nombre
				nombre, i = string.unpack("<s1", s, i)
				r.props[nombre], i = R.sacar(s, i)
			end
			n, i = string.unpack("<I2", s, i)
			r.ats = {}
			for _ = 1, n do
				local nombre
				nombre, i = string.unpack("<s1", s, i)
				r.ats[nombre], i = R.sacar(s, i)
			end
		elseif k == "P" or k == "A" then
			r.id, r.nombre, i = string.unpack("<I4s1", s, i)
			r.valor, i = R.sacar(s, i)
		elseif k == "H" then
			r.id, r.padre, i = string.unpack("<I4I4", s, i)
		elseif k == "D" or k == "G" then
			r.id, i = string.unpack("<I4", s, i)
		elseif k == "E" or k == "F" then
			r.id, n, i = string.unpack("<I4B", s, i)
			r.args = { n = n }
			for a = 1, n do
				r.args[a], i = R.sacar(s, i)
			end
		elseif k == "C" then
			r.valor, i = R.sacar(s, i)
		elseif k ~= "L" then
			error("registro raro " .. k)
		end
		table.insert(lista, r)
	end
	return lista
end

local function buscar(lista, tipo, id, nombre)
	for i, r in lista do
		if r.tipo == tipo and (id == nil or r.id == id) and (nombre == nil or r.nombre == nombre) then
			return r, i
		end
	end
	return nil
end

local function contar(lista, tipo, id, nombre)
	local n = 0
	for _, r in lista do
		if r.tipo == tipo and (id == nil or r.id == id) and (nombre == nil or r.nombre == nombre) then
			n += 1
		end
	end
	return n
end

---------------------------------------------------------------------------------------------

caso("valores de ida y vuelta, de un mundo al otro", function()
	local S, gente = partida("Ana")
	local SW, CW = S.W, gente[1].W
	local RS, RC = S.R, gente[1].red
	local SCF, CCF = SW.geo.CFrame, CW.geo.CFrame
	local sinId = SW.nuevo("Part")
	local roto = SW.nuevo("Folder")
	roto.Parent = SW.espacio
	roto:Destroy()
	local yo = { x = 1 }
	yo.yo = yo
	local hondo = {}
	local t = hondo
	for _ = 1, 40 do
		t.h = {}
		t = t.h
	end
	local ancha = {}
	for i = 1, 70000 do
		ancha[i] = true
	end
	local casos = {
		{ "nil", nil, nil },
		{ "falso", false, false },
		{ "cierto", true, true },
		{ "cero", 0, 0 },
		{ "décimo", 0.1, 0.1 },
		{ "entero grande", 2 ^ 53 - 1, 2 ^ 53 - 1 },
		{ "muy pequeño", 5e-324, 5e-324 },
		{ "infinito", -math.huge, -math.huge },
		{ "texto vacío", "", "" },
		{ "texto binario", "a\0b\255", "a\0b\255" },
		{ "texto largo", string.rep("x", 70000), string.rep("x", 70000) },
		{ "vector", v(1.5, -2.25, 1e6), v(1.5, -2.25, 1e6) },
		{ "color", SW.geo.Color3.new(0.25, 0.5, 1), CW.geo.Color3.new(0.25, 0.5, 1) },
		{ "servicio", SW.espacio, CW.espacio },
		{ "objeto sin id", sinId, nil },
		{ "objeto destruido", roto, nil },
		{ "enumeración", SW.Enum.Material.Neon, CW.Enum.Material.Neon },
		{ "función", print, nil },
		{ "corrutina", coroutine.create(print), nil },
	}
	for _, c in casos do
		local s = RS.poner(c[2])
		local x, i = RC.sacar(s)
		igual(i, #s + 1, c[1] .. ": todo leído")
		igual(x, c[3], c[1])
	end

	local menosCero = RC.sacar(RS.poner(-0))
	igual(1 / menosCero, -math.huge, "el cero negativo")
	local nan = RC.sacar(RS.poner(0 / 0))
	cierto(nan ~= nan, "NaN")
	cerca(RC.sacar(RS.poner(v(0.1, 0.2, 0.3))), v(0.1, 0.2, 0.3), 1e-6, "vector en float32")

	local marco = SCF.new(1, 2, 3) * SCF.Angles(0.3, 0.2, 0.1)
	local m = RC.sacar(RS.poner(marco))
	igual(getmetatable(m), getmetatable(CCF.identity), "un CFrame del cliente")
	for _, eje in { "p", "x", "y", "z" } do
		cerca(m[eje], marco[eje], 1e-6, "eje " .. eje)
	end

	local u = RC.sacar(RS.poner(SW.geo.UDim2.new(0.5, 10, 1, -20)))
	igual(#u, 4, "UDim2 con las claves 1 a 4")
	igual(u[1], 0.5)
	igual(u[4], -20)

	local anidada = RC.sacar(RS.poner({ a = { b = { 1, 2 } }, [true] = false, f = print, [SW.espacio] = "w" }))
	igual(anidada.a.b[2], 2)
	igual(anidada[true], false)
	igual(anidada[CW.espacio], "w", "un objeto como clave")
	cierto(anidada.f == nil, "una función no viaja")

	local ciclo = RC.sacar(RS.poner(yo))
	igual(ciclo.x, 1)
	igual(ciclo.yo, nil, "una tabla dentro de sí misma acaba en nil")

	local niveles = 0
	t = RC.sacar(RS.poner(hondo))
	while t do
		niveles += 1
		t = t.h
	end
	igual(niveles, 32, "el anidamiento se corta a 32 niveles")

	local n = 0
	for _ in RC.sacar(RS.poner(ancha)) do
		n += 1
	end
	igual(n, 65535, "una tabla lleva como mucho 65535 entradas")
end)

caso("nacer, cambiar, mover y destruir llegan al cliente", function()
	local S, gente = partida("Ana")
	local J = gente[1]
	local SW, CW = S.W, J.W
	local SG, CG = SW.geo, CW.geo
	local caja = SW.nuevo("Folder")
	caja.Name = "Caja"
	local p = SW.nuevo("Part")
	p.Name = "Bloque"
	p.Size = v(2, 3, 4)
	p.Color = SG.Color3.new(0.5, 0.25, 1)
	p.CFrame = SG.CFrame.new(1, 2, 3)
	p.Material = SW.Enum.Material.Neon
	p:SetAttribute("Vida", 5)
	p.Parent = caja
	caja.Parent = SW.espacio
	paso(S, gente)

	local cc = CW.espacio:FindFirstChild("Caja")
	cierto(cc, "la carpeta llegó")
	local cp = cc:FindFirstChild("Bloque")
	cierto(cp, "la pieza llegó dentro")
	igual(cp.clase, "Part")
	igual(cp.red, p.red, "el mismo id")
	igual(J.red.porRed[p.red], cp)
	igual(cp.Size, v(2, 3, 4))
	igual(cp.Color, CG.Color3.new(0.5, 0.25, 1))
	igual(cp.CFrame, CG.CFrame.new(1, 2, 3))
	igual(cp.Material, CW.Enum.Material.Neon)
	igual(cp:GetAttribute("Vida"), 5)
	cierto(rawget(cp, "numero"), "una pieza del cliente tiene número para el volcado")

	local vistos, colores = 0, 0
	cp:GetAttributeChangedSignal("Vida"):Connect(function()
		vistos += 1
	end)
	cp:GetPropertyChangedSignal("Color"):Connect(function()
		colores += 1
	end)
	p.Color = SG.Color3.new(0, 1, 0)
	p:SetAttribute("Vida", 4)
	p:SetAttribute("Extra", "x")
	paso(S, gente)
	igual(cp.Color, CG.Color3.new(0, 1, 0))
	igual(cp:GetAttribute("Vida"), 4)
	igual(cp:GetAttribute("Extra"), "x")
	igual(vistos, 1, "el cambio de atributo se avisa en el cliente")
	igual(colores, 1, "el cambio de propiedad se avisa en el cliente")
	p:SetAttribute("Extra", nil)
	paso(S, gente)
	igual(cp:GetAttribute("Extra"), nil, "un atributo borrado")

	-- Moved within the tree, out of it (kept, unparented) and back.
	local rs = SW.servicio("ReplicatedStorage")
	p.Parent = rs
	paso(S, gente)
	igual(cp.Parent, CW.servicio("ReplicatedStorage"))
	p.Parent = nil
	paso(S, gente)
	igual(cp.Parent, nil, "fuera del árbol queda suelta")
	igual(J.red.porRed[p.red], cp, "y conserva su id")
	p.Color = SG.Color3.new(1, 0, 0)
	p.Parent = caja
	paso(S, gente)
	igual(cp.Parent, cc, "vuelve a su carpeta")
	igual(cp.Color, CG.Color3.new(1, 0, 0), "los cambios de fuera llegan")

	-- A subtree that left and came back with a new child.
	caja.Parent = nil
	local nueva = SW.nuevo("Part")
	nueva.Name = "Nueva"
	nueva.Parent = caja
	caja.Parent = SW.espacio
	paso(S, gente)
	igual(cc.Parent, CW.espacio)
	cierto(cc:FindFirstChild("Nueva"), "el hijo nuevo llega con la carpeta")

	local idCaja, idP = caja.red, p.red
	caja:Destroy()
	local lote = paso(S, gente)
	igual(contar(registros(J.red, lote), "D"), 1, "una D para toda la carpeta")
	igual(cc.Parent, nil)
	cierto(cc.pr.muerto and cp.pr.muerto, "destruidas en el cliente")
	igual(J.red.porRed[idCaja], nil)
	igual(J.red.porRed[idP], nil, "los ids de debajo se olvidan")
	igual(S.R.porRed[idCaja], nil)
end)

caso("el orden y la forma de un lote del servidor", function()
	local S, gente = partida("Ana")
	local J = gente[1]
	local SW, CW = S.W, J.W
	local accion = SW.servicio("ReplicatedStorage").Accion
	local p = SW.nuevo("Part")
	p.Parent = SW.espacio
	paso(S, gente)

	-- Two changes of one key travel once, with the last value.
	p.Transparency = 0.3
	p.Transparency = 0.6
	-- Created and changed in the same step: its N with the value it entered with, then a P.
	local q = SW.nuevo("Part")
	q.Parent = SW.espacio
	q.Transparency = 0.5
	-- An event for everyone naming an object made in the same step comes after its N.
	local r = SW.nuevo("Part")
	r.Parent = SW.espacio
	accion:FireAllClients("nuevo", r)
	-- A model whose primary part was set before the part had an id.
	local modelo = SW.nuevo("Model")
	local base = SW.nuevo("Part")
	base.Parent = modelo
	modelo.PrimaryPart = base
	modelo.Parent = SW.espacio

	local recibido
	CW.servicio("ReplicatedStorage").Accion.OnClientEvent:Connect(function(...)
		recibido = table.pack(...)
	end)
	local lote = paso(S, gente)
	local lista = registros(J.red, lote)
	igual(lista[1].tipo, "T", "el lote empieza con la hora")
	igual(contar(lista, "P", p.red, "Transparency"), 1, "dos cambios viajan una vez")
	igual(buscar(lista, "P", p.red, "Transparency").valor, 0.6)
	local n, iN = buscar(lista, "N", q.red)
	igual(n.props.Transparency, 0, "la N lleva el valor con que entró")
	local pq, iP = buscar(lista, "P", q.red, "Transparency")
	igual(pq.valor, 0.5)
	cierto(iP > iN, "la P va después de la N")
	local _, iE = buscar(lista, "E")
	local _, iR = buscar(lista, "N", r.red)
	cierto(iE > iR, "el evento va después del objeto que nombra")
	igual(lista[#lista].tipo, "E", "los eventos para todos van al final")
	igual(recibido.n, 2)
	igual(recibido[2], J.red.porRed[r.red], "el argumento es el objeto")
	local cm = J.red.porRed[modelo.red]
	igual(cm.PrimaryPart, J.red.porRed[base.red], "la parte principal llega aunque naciera después")

	-- Names are cut to 255 bytes and arguments to 255, both ways, instead of failing the step.
	local largo = string.rep("n", 300)
	p:SetAttribute(largo, 1)
	accion:FireAllClients(table.unpack(table.create(300, 7)))
	recibido = nil
	paso(S, gente)
	igual(J.red.porRed[p.red]:GetAttribute(string.rep("n", 255)), 1, "nombre cortado a 255 bytes")
	igual(recibido.n, 255, "255 argumentos")
	local llegado
	accion.OnServerEvent:Connect(function(_, ...)
		llegado = select("#", ...)
	end)
	CW.servicio("ReplicatedStorage").Accion:FireServer(table.unpack(table.create(300, 7)))
	subir(S, gente)
	igual(llegado, 255)

	local grande = SW.nuevo("Model")
	for _ = 1, 50 do
		SW.nuevo("Part").Parent = grande
	end
	grande.Parent = SW.espacio
	paso(S, gente)
	grande:Destroy()
	lista = registros(J.red, paso(S, gente))
	igual(contar(lista, "D"), 1, "un modelo de 50 piezas se destruye con una D")
	igual(contar(lista, "P"), 0)
end)

caso("eventos de ida y vuelta, para todos y para una persona", function()
	local S, gente = partida("Ana", "Beto")
	paso(S, gente)
	local SW = S.W
	local accion = SW.servicio("ReplicatedStorage").Accion
	local oidos = {}
	for id, J in gente do
		oidos[id] = {}
		J.W.servicio("ReplicatedStorage").Accion.OnClientEvent:Connect(function(...)
			table.insert(oidos[id], table.pack(...))
		end)
	end
	local p = SW.nuevo("Part")
	p.Parent = SW.espacio
	paso(S, gente)

	accion:FireAllClients("todos", 1, nil, p)
	accion:FireClient(SW.servicio("Players"):GetPlayerByUserId(2), "solo", { x = 2 })
	local _, propios = paso(S, gente)
	igual(propios[1], nil, "nada propio para Ana")
	igual(#oidos[1], 1)
	igual(#oidos[2], 2)
	local e = oidos[1][1]
	igual(e.n, 4, "el nil del medio cuenta")
	igual(e[1], "todos")
	igual(e[4], gente[1].red.porRed[p.red])
	igual(oidos[2][2][1], "solo")
	igual(oidos[2][2][2].x, 2)

	-- From a game to the room: the player and the arguments, nils included.
	local llegado
	accion.OnServerEvent:Connect(function(j, ...)
		llegado = table.pack(j, ...)
	end)
	local cp = gente[2].red.porRed[p.red]
	gente[2].W.servicio("ReplicatedStorage").Accion:FireServer("hola", nil, 3, cp, nil)
	local salida = gente[2].salida()
	igual(gente[2].red.volcarCliente(), "", "salida vacía la cola")
	S.recibir(2, salida)
	cierto(llegado, "el servidor recibió el evento")
	igual(llegado.n, 6)
	igual(llegado[1], SW.servicio("Players"):GetPlayerByUserId(2), "con quien lo mandó")
	igual(llegado[2], "hola")
	igual(llegado[3], nil)
	igual(llegado[4], 3)
	igual(llegado[5], p, "un objeto del cliente es el del servidor")

	-- An object the server never had is nil there; an event without id goes nowhere.
	llegado = nil
	local propio = gente[2].W.nuevo("Part")
	gente[2].W.servicio("ReplicatedStorage").Accion:FireServer(propio)
	gente[2].W.nuevo("RemoteEvent"):FireServer("perdido")
	subir(S, gente)
	igual(llegado.n, 2)
	igual(llegado[2], nil)
end)

caso("sentarse con un aviso y levantarse", function()
	local S, gente = partida("Ana")
	local J = gente[1]
	local SW = S.W
	J.sentarse("Capitan")
	subir(S, gente)
	local sh = SW.servicio("Players"):GetPlayerByUserId(1).Character.Humanoid
	cierto(sh.SeatPart, "el servidor la sentó")
	paso(S, gente)
	cierto(J.sentado(), "el cliente lo ve")
	igual(J.W.jugador:GetAttribute("Lider"), true)
	J.levantarse()
	subir(S, gente)
	igual(sh.SeatPart, nil, "el servidor la levantó")
	paso(S, gente)
	cierto(not J.sentado())

	-- A prompt turned off, or something that is not a prompt, does nothing.
	local nave = SW.espacio.Naves[SW.servicio("Players"):GetPlayerByUserId(1).Team.Name]
	local asiento = nave.Piloto
	local aviso = asiento:FindFirstChildOfClass("ProximityPrompt")
	aviso.Enabled = false
	S.recibir(1, pack("<BI4", 71, aviso.red) .. pack("<BI4", 71, asiento.red))
	igual(sh.SeatPart, nil)

	-- A message taken a few records at a time: the room goes on where it stopped.
	aviso.Enabled = true
	local s = pack("<BI4", 71, asiento.red) .. pack("<B", 76) .. pack("<BI4", 71, aviso.red)
	local hechos, sigue = S.recibir(1, s, nil, 2)
	igual(hechos, 2)
	igual(sigue, 7, "tras el aviso falso y el levantarse")
	igual(sh.SeatPart, nil, "el tercero espera")
	hechos, sigue = S.recibir(1, s, sigue, 2)
	igual(hechos, 1)
	igual(sigue, nil, "no queda nada")
	cierto(sh.SeatPart, "sentada por el tercero")
	igual(select("#", S.recibir(1, pack("<B", 76) .. "?xyz")), 2)
	igual(S.recibir(1, pack("<B", 76) .. "?xyz"), 2, "un tipo desconocido corta el mensaje")
end)

caso("el cuerpo que camina", function()
	local S, gente = partida("Ana")
	local J = gente[1]
	local SW, CW = S.W, J.W
	local centro = v(0, 178, 0)
	local sj = SW.servicio("Players"):GetPlayerByUserId(1)
	local sraiz = sj.Character.HumanoidRootPart
	local craiz = CW.jugador.Character.HumanoidRootPart
	local SCF = SW.geo.CFrame
	SW.servicio("ReplicatedStorage").Partida:SetAttribute("Duelista1", 1)
	sraiz.CFrame = SCF.new(centro + v(0, 3, 0))
	paso(S, gente)
	cerca(craiz.CFrame.Position, centro + v(0, 3, 0), 1e-4, "colocada por el servidor")

	for _ = 1, 30 do
		paso(S, gente)
		J.paso(DT, 0, -1)
		local s = J.salida()
		if s ~= "" then
			S.recibir(1, s)
		end
	end
	local andado = craiz.CFrame.Position - (centro + v(0, 3, 0))
	cierto(vector.magnitude(andado) > 5, "caminó")
	cerca(sraiz.CFrame.Position, craiz.CFrame.Position, 1.5, "el servidor sigue al cuerpo")

	-- The server's small corrections of its own root part are ignored while it walks; a jump
	-- of more than 10 studs is taken.
	local aqui = craiz.CFrame.Position
	sraiz.CFrame = SCF.new(aqui + v(3, 0, 0))
	paso(S, gente)
	cerca(craiz.CFrame.Position, aqui, 1e-4, "corrección pequeña ignorada")
	sraiz.CFrame = SCF.new(centro + v(15, 3, 0))
	paso(S, gente)
	cerca(craiz.CFrame.Position, centro + v(15, 3, 0), 1e-4, "salto aceptado")

	-- Frames the room does not take: not finite, not a rotation, out of the area, while seated
	-- or not walking.
	local antes = sraiz.CFrame
	local function cuerpo(m)
		S.recibir(1, pack("<B", 67) .. S.R.poner(m))
	end
	local casos = {
		{ "NaN", SCF.new(0 / 0, 178, 0) },
		{ "infinito", SCF.new(math.huge, 178, 0) },
		{ "ejes estirados", SCF.fromMatrix(centro, v(2, 0, 0), v(0, 1, 0), v(0, 0, 1)) },
		{ "fuera del campo", SCF.new(centro + v(40, 3, 0)) },
		{ "no es un marco", v(1, 2, 3) },
	}
	for _, c in casos do
		cuerpo(c[2])
		igual(sraiz.CFrame, antes, c[1])
	end
	cuerpo(SCF.new(centro + v(1, 3, 1)))
	cerca(sraiz.CFrame.Position, centro + v(1, 3, 1), 1e-4, "uno bueno sí")
	antes = sraiz.CFrame
	SW.servicio("ReplicatedStorage").Partida:SetAttribute("Duelista1", nil)
	cuerpo(SCF.new(centro + v(2, 3, 2)))
	igual(sraiz.CFrame, antes, "sin caminar no se mueve")
	sj:SetAttribute("APie", centro + v(50, 0, 0))
	cuerpo(SCF.new(centro + v(45, 3, 0)))
	cerca(sraiz.CFrame.Position, centro + v(45, 3, 0), 1e-4, "en el puente, junto a su centro")
	antes = sraiz.CFrame
	SW.espacio.Naves[sj.Team.Name].Piloto:Sit(sj.Character.Humanoid)
	antes = sraiz.CFrame
	cuerpo(SCF.new(centro + v(46, 3, 0)))
	igual(sraiz.CFrame, antes, "sentado no se mueve")
end)

caso("la hora del servidor", function()
	local _, gente = partida("Ana")
	local J = gente[1]
	local W, R = J.W, J.red
	local function hora(t)
		R.recibirCliente(pack("<Bd", 84, t))
	end
	hora(W.reloj + 10)
	igual(W.desfase, 10, "lejos: se toma entero")
	hora(W.reloj + 11)
	cerca(W.desfase, 10.05, 1e-9, "a un segundo: se acerca un 5 %")
	hora(W.reloj + 13.05)
	cerca(W.desfase, 13.05, 1e-9, "a 3 segundos: se toma entero")
	cerca(W.servicio("Workspace"):GetServerTimeNow(), W.reloj + 13.05, 1e-9)
	hora(0 / 0)
	hora(math.huge)
	cerca(W.desfase, 13.05, 1e-9, "una hora que no es un número no cambia nada")
end)

caso("la foto rehace el mundo entero", function()
	local S, gente = partida("Ana")
	local SW = S.W
	SW.servicio("Lighting").Ambient = SW.geo.Color3.new(0.2, 0.3, 0.4)
	SW.servicio("ReplicatedStorage").Partida:SetAttribute("Ronda", 3)
	local fuera = SW.nuevo("Part")
	fuera.Parent = SW.espacio
	fuera.Parent = nil
	local oculto = SW.nuevo("Folder")
	oculto.noRed = true
	SW.nuevo("Part").Parent = oculto
	oculto.Parent = SW.espacio
	local modelo = SW.nuevo("Model")
	for i = 1, 5 do
		local p = SW.nuevo("Part")
		p.Name = "P" .. i
		p.CFrame = SW.geo.CFrame.new(i, 2 * i, 3) * SW.geo.CFrame.Angles(i, 0, 0)
		p:SetAttribute("I", i)
		p.Parent = modelo
	end
	modelo.PrimaryPart = modelo.P3
	modelo.Parent = SW.espacio
	paso(S, gente)

	local J2 = juego()
	local foto = S.entrar(2, "Beto")
	local lista = registros(J2.red, foto)
	igual(lista[1].tipo, "T")
	for i = 2, #lista do
		igual(lista[i].tipo, "N", "solo nacimientos tras la hora")
	end
	J2.recibir(foto)
	local RS, RC = S.R, J2.red

	-- Every replicated server object is in the new game, with the same class, parent and
	-- values, and nothing else has an id there.
	local SIN = { Parent = true, muerto = true, suena = true, vuelta = true, ruta = true, AbsoluteSize = true, CurrentCamera = true, LocalPlayer = true }
	local vistos = 0
	local function comparar(o)
		local id = o.red
		local c = RC.porRed[id]
		cierto(c, "falta el id " .. id)
		vistos += 1
		igual(c.clase, o.clase, "clase de " .. id)
		local padre = o.pr.Parent
		igual(c.pr.Parent and c.pr.Parent.red, padre and padre.red, "padre de " .. id)
		for k, x in o.pr do
			if not SIN[k] and type(x) ~= "function" then
				igual(RC.poner(c.pr[k]), RS.poner(x), "propiedad " .. k .. " de " .. id)
			end
		end
		for k, x in o.at do
			igual(RC.poner(c.at[k]), RS.poner(x), "atributo " .. k .. " de " .. id)
		end
		if not o.noRedHijos then
			for _, h in o.hijos do
				if not h.noRed then
					comparar(h)
				end
			end
		end
	end
	for id = 1, 5 do
		comparar(RS.porRed[id])
	end
	local conId = 0
	for _ in RC.porRed do
		conId += 1
	end
	igual(conId, vistos, "nada de más en el cliente")
	cierto(vistos > 40, "el mundo del fixture entero")
	igual(RC.porRed[fuera.red], nil, "lo que salió del árbol no va en la foto")
	local luz = J2.W.servicio("Lighting").Ambient
	cierto(luz, "la luz de los servicios llega")
	cerca(v(luz.R, luz.G, luz.B), v(0.2, 0.3, 0.4), 1e-6)
	igual(J2.W.servicio("ReplicatedStorage").Partida:GetAttribute("Ronda"), 3)
	igual(J2.W.servicio("ReplicatedStorage").Shared.red, 6)
	cierto(J2.W.servicio("ReplicatedStorage").Shared:FindFirstChild("Config"), "los módulos propios siguen")

	J2.arrancar(2)
	gente[2] = J2
	local n = table.pack(J2.paso(DT, 0, 0))
	local piezas = 0
	local function contarPiezas(o)
		for _, h in o.hijos do
			if h.numero and not h.noRed then
				piezas += 1
			end
			if not h.noRed then
				contarPiezas(h)
			end
		end
	end
	contarPiezas(SW.espacio)
	igual(n[1], piezas, "el primer volcado del nuevo juego trae cada pieza")
	local salieron = 0
	gente[1].W.servicio("Players").PlayerRemoving:Connect(function()
		salieron += 1
	end)
	paso(S, gente)
	igual(S.gente(), 2)
	local beto = SW.servicio("Players"):GetPlayerByUserId(2)
	local cuerpo = beto.Character
	local despedidos = {}
	SW.servicio("Players").PlayerRemoving:Connect(function(j)
		table.insert(despedidos, j)
	end)
	S.salir(2)
	igual(despedidos[1], beto, "la sala avisa de quien se va")
	cierto(beto.pr.muerto and cuerpo.pr.muerto, "y destruye a la persona y su cuerpo")
	igual(S.gente(), 1)
	paso(S, gente)
	igual(salieron, 1, "quien se va sale también del cliente")
	igual(gente[1].W.servicio("Players"):GetPlayerByUserId(2), nil)
end)

caso("la sala: depuración, fase y personas", function()
	local casos = { { true, true }, { false, false }, { nil, false }, { "si", false } }
	for _, c in casos do
		local S = sala(c[1])
		igual(S.W.requerir(S.W.compartido.Config).Depurar, c[2], "DEPURAR " .. tostring(c[1]))
		igual(S.fase(), "espera")
		igual(S.gente(), 0)
		-- The world the rules built is numbered but not sent as records.
		local comun = S.paso(DT)
		igual(#registros(S.R, comun), 1, "solo la hora")
	end
	local S = sala(false)
	S.W.servicio("ReplicatedStorage").Partida:Destroy()
	igual(S.fase(), "?")
	S.recibir(9, pack("<B", 76)) -- nobody with that id: nothing happens
	S.salir(9)
end)

---------------------------------------------------------------------------------------------
-- Hostile input

local CONOCIDOS = { "lote de red cortado", "registro de red desconocido: ", "dato de red desconocido: ", "dato de red demasiado hondo" }
local function esperado(e)
	if type(e) ~= "string" then
		return false
	end
	for _, t in CONOCIDOS do
		if string.find(e, t, 1, true) then
			return true
		end
	end
	return false
end

caso("lotes rotos o mentirosos del servidor", function()
	local S, gente = partida("Ana")
	local J = gente[1]
	local W, R = J.W, J.red
	local SW = S.W
	local caja = SW.nuevo("Folder")
	local dentro = SW.nuevo("Folder")
	dentro.Parent = caja
	local p = SW.nuevo("Part")
	p.Parent = caja
	caja.Parent = SW.espacio
	paso(S, gente)
	local cp = R.porRed[p.red]
	local accion = W.servicio("ReplicatedStorage").Accion
	local oidos = 0
	accion.OnClientEvent:Connect(function()
		oidos += 1
	end)
	local function P(id, nombre, cola)
		return pack("<BI4s1", 80, id, nombre) .. cola
	end
	local casos = {
		{ "vacío", "", nil },
		{ "registro desconocido", "Z", "registro de red desconocido: 90" },
		{ "hora cortada", "T\0\0\0", "lote de red cortado" },
		{ "nacimiento cortado en el nombre", pack("<BI4B", 78, 500, 40) .. "abc", "lote de red cortado" },
		{ "65535 propiedades y nada más", pack("<BI4s1I4I2", 78, 501, "Part", 1, 65535), "lote de red cortado" },
		{ "texto de 4 GiB", P(p.red, "Name", pack("<BI4", 4, 0xFFFFFFFF)), "lote de red cortado" },
		{ "tabla de 65535 entradas vacía", P(p.red, "Datos", pack("<BI2", 10, 65535)), "lote de red cortado" },
		{ "enumeración cortada", P(p.red, "Material", pack("<BB", 9, 200) .. "Neon"), "lote de red cortado" },
		{ "dato desconocido", P(p.red, "Datos", "\99"), "dato de red desconocido: 99" },
		{ "demasiado hondo", P(p.red, "Datos", string.rep("\10\1\0\1", 40) .. "\0"), "dato de red demasiado hondo" },
		{ "evento de 255 argumentos sin ninguno", pack("<BI4B", 69, accion.red, 255), "lote de red cortado" },
		{ "nacimiento con id 0", pack("<BI4s1I4I2I2", 78, 0, "Part", 1, 0, 0), nil },
		{ "un id que nadie conoce", P(99999, "Name", "\0") .. pack("<BI4I4", 72, 99998, 1) .. pack("<BI4", 68, 99997), nil },
	}
	for _, c in casos do
		local ok, e = pcall(R.recibirCliente, c[2])
		if c[3] then
			cierto(not ok, c[1] .. ": debía fallar")
			cierto(string.find(e, c[3], 1, true), c[1] .. ": " .. tostring(e))
		else
			cierto(ok, c[1] .. ": " .. tostring(e))
		end
	end
	igual(R.porRed[500], nil, "un nacimiento cortado no hace nada")
	igual(R.porRed[501], nil)
	igual(oidos, 0, "un evento cortado no llega")
	igual(cp.Name, "Part")
	igual(R.porRed[0], nil)

	-- A batch may not undo the tree the engine relies on.
	local ok, e = pcall(R.recibirCliente, pack("<BI4I4", 72, caja.red, dentro.red))
	cierto(not ok, "un ciclo es un error")
	cierto(type(e) == "string")
	igual(R.porRed[caja.red].Parent, W.espacio, "y nada cambió")
	R.recibirCliente(pack("<BI4", 68, 1) .. pack("<BI4I4", 72, 1, 5) .. pack("<BI4I4", 72, 6, 0) .. pack("<BI4s1I4I2I2", 78, 6, "Part", 1, 0, 0))
	igual(W.espacio.pr.Parent, nil, "los servicios no se mueven")
	igual(W.espacio.pr.muerto, nil, "ni se destruyen")
	igual(W.compartido.Parent, W.servicio("ReplicatedStorage"), "la carpeta Shared tampoco")
	local hijos, numero = cp.hijos, cp.numero
	R.recibirCliente(
		P(p.red, "hijos", pack("<Bd", 3, 5))
			.. P(p.red, "numero", pack("<Bd", 3, 7))
			.. P(p.red, "red", pack("<Bd", 3, 1))
			.. P(p.red, "Parent", pack("<BI4", 8, 2))
			.. P(p.red, "muerto", "\2")
			.. P(p.red, "CFrame", pack("<Bs4", 4, "texto"))
			.. P(p.red, "Size", "\0")
			.. P(p.red, "Color", pack("<Bfff", 5, 1, 2, 3))
			.. P(p.red, "Datos", pack("<BI2", 10, 2) .. pack("<Bd", 3, 0 / 0) .. "\2" .. "\4\1\0\0\0a" .. "\2")
	)
	igual(cp.hijos, hijos, "los campos del motor no son propiedades")
	igual(cp.numero, numero)
	igual(cp.red, p.red)
	igual(cp.Parent, R.porRed[caja.red], "el padre viaja solo como estructura")
	igual(cp.pr.muerto, nil)
	igual(getmetatable(cp.CFrame), getmetatable(W.geo.CFrame.identity), "un marco sigue siendo un marco")
	igual(type(cp.Size), "vector")
	igual(getmetatable(cp.Color), getmetatable(W.geo.Color3.new()))
	igual(cp.Datos.a, true, "una clave NaN se descarta")
	local entradas = 0
	for _ in cp.Datos do
		entradas += 1
	end
	igual(entradas, 1)

	-- Every cut of a real snapshot is either whole or "cortado"; the world goes on.
	local foto = S.entrar(2, "Beto")
	for corte = 1, #foto - 1, 7 do
		local ok, e = pcall(R.recibirCliente, string.sub(foto, 1, corte))
		cierto(ok or e == "lote de red cortado", "corte " .. corte .. ": " .. tostring(e))
	end

	-- Bytes of a real batch changed at random: each batch applies or fails with a string; the
	-- world still steps.
	local a = SW.nuevo("Part")
	a:SetAttribute("Vida", 3)
	a.Parent = SW.espacio
	SW.servicio("ReplicatedStorage").Accion:FireAllClients("x", a, { 1, 2 })
	local lote = S.paso(DT)
	math.randomseed(7)
	for _ = 1, 400 do
		local b = { string.byte(lote, 1, #lote) }
		for _ = 1, math.random(1, 4) do
			b[math.random(1, #b)] = math.random(0, 255)
		end
		local ok, e = pcall(R.recibirCliente, string.char(table.unpack(b)))
		cierto(ok or type(e) == "string", "un fallo es un texto")
	end
	for _ = 1, 200 do
		local b = {}
		for i = 1, math.random(0, 40) do
			b[i] = math.random(0, 255)
		end
		local ok, e = pcall(R.recibirCliente, string.char(table.unpack(b)))
		cierto(ok or esperado(e), "bytes sueltos: " .. tostring(e))
	end
	local ok2, e2 = pcall(J.paso, DT, 0, 0)
	cierto(ok2, "el mundo sigue: " .. tostring(e2))
	cierto(R.pendientes() <= 5000)
end)

caso("a lo sumo 5000 referencias pendientes", function()
	local _, gente = partida("Ana")
	local R = gente[1].red
	local cp = R.porRed[1]
	local partes = {}
	for i = 1, 6000 do
		partes[i] = pack("<BI4s1BI4", 65, 1, "R" .. i, 8, 200000 + i)
	end
	R.recibirCliente(table.concat(partes))
	igual(R.pendientes(), 5000, "las de más se descartan")
	-- A later value for the same key replaces the one still waiting.
	R.recibirCliente(pack("<BI4s1B", 65, 1, "R1", 2))
	igual(R.pendientes(), 4999)
	R.recibirCliente(pack("<BI4s1I4I2I2", 78, 200001, "Folder", 0, 0, 0) .. pack("<BI4s1I4I2I2", 78, 200002, "Folder", 0, 0, 0))
	igual(cp:GetAttribute("R1"), true, "el valor nuevo no lo pisa la espera vieja")
	igual(cp:GetAttribute("R2"), R.porRed[200002], "la espera se cumple cuando llega el objeto")
	igual(R.pendientes(), 4998)
end)

caso("peticiones rotas o mentirosas de un cliente", function()
	local S, gente = partida("Ana")
	local SW = S.W
	local accion = SW.servicio("ReplicatedStorage").Accion
	local llegados = {}
	accion.OnServerEvent:Connect(function(j, ...)
		table.insert(llegados, table.pack(j, ...))
	end)
	local p = SW.nuevo("Part")
	p.Parent = SW.espacio
	paso(S, gente)
	local function F(id, n, cola)
		return pack("<BI4B", 70, id, n) .. (cola or "")
	end
	local casos = {
		{ "a algo que no es un evento", F(p.red, 0), 0 },
		{ "a un id desconocido", F(99999, 0), 0 },
		{ "cortado", F(accion.red, 3, "\0\0"), 0, "lote de red cortado" },
		{ "dato desconocido", F(accion.red, 1, "\77"), 0, "dato de red desconocido: 77" },
		{ "registro desconocido y luego uno bueno", "Q" .. F(accion.red, 0), 0 },
		{ "255 nils", F(accion.red, 255, string.rep("\0", 255)), 1 },
		{ "una enumeración que el servidor no tiene", F(accion.red, 2, pack("<Bs1s1", 9, "TipoInventado", "X") .. pack("<Bs1s1", 9, "Material", "SmoothPlastic")), 1 },
	}
	for _, c in casos do
		table.clear(llegados)
		local ok, e = pcall(S.recibir, 1, c[2])
		if c[4] then
			cierto(not ok and string.find(e, c[4], 1, true), c[1] .. ": " .. tostring(e))
		else
			cierto(ok, c[1] .. ": " .. tostring(e))
		end
		igual(#llegados, c[3], c[1])
	end
	igual(llegados[1].n, 3)
	igual(llegados[1][2], nil, "una enumeración desconocida es nil")
	igual(llegados[1][3], SW.Enum.Material.SmoothPlastic, "una conocida es la del servidor")
	igual(rawget(SW.Enum, "TipoInventado"), nil, "y no se crea en el servidor")
	table.clear(llegados)
	S.recibir(1, F(accion.red, 255, string.rep("\0", 255)))
	igual(llegados[1].n, 256, "el número de argumentos se conserva")

	math.randomseed(11)
	for _ = 1, 300 do
		local b = {}
		for i = 1, math.random(0, 40) do
			b[i] = math.random(0, 255)
		end
		if #b > 0 then
			b[1] = ({ 70, 71, 76, 67 })[math.random(1, 4)]
		end
		local ok, e = pcall(S.recibir, 1, string.char(table.unpack(b)))
		cierto(ok or esperado(e), "bytes sueltos: " .. tostring(e))
	end
	local ok, e = pcall(S.paso, DT)
	cierto(ok, "la sala sigue: " .. tostring(e))
end)
